# zvk: the command-line front over the font model. tools/import.cmake adds the
# import subcommand to this same target.
add_executable(zvk
  ${CMAKE_CURRENT_LIST_DIR}/zvk_main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/zvk_args.cpp
  ${CMAKE_CURRENT_LIST_DIR}/zvk_new.cpp
  ${CMAKE_CURRENT_LIST_DIR}/zvk_read_commands.cpp
)
target_include_directories(zvk PRIVATE ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(zvk PRIVATE vz_model)
# Load only the libraries the tool calls into: nothing of Qt is used here.
target_link_options(zvk PRIVATE -Wl,--as-needed)
