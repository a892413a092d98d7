# zvk: the command-line front over the font model. tools/import.cmake adds the
# import subcommand to this same target.
add_executable(zvk
  ${CMAKE_CURRENT_LIST_DIR}/zvk_main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/zvk_args.cpp
  ${CMAKE_CURRENT_LIST_DIR}/zvk_new.cpp
  ${CMAKE_CURRENT_LIST_DIR}/zvk_read_commands.cpp
)
target_include_directories(zvk PRIVATE ${CMAKE_CURRENT_LIST_DIR})
include(${CMAKE_CURRENT_LIST_DIR}/static_link.cmake)
zvk_link_project_libraries(vz_model)
