target_sources(vz_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/bmp_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_commands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/headless_driver.cpp
  ${CMAKE_CURRENT_LIST_DIR}/headless_session.cpp
  ${CMAKE_CURRENT_LIST_DIR}/headless_ui.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lifecycle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/options.cpp
  ${CMAKE_CURRENT_LIST_DIR}/script_line.cpp
  ${CMAKE_CURRENT_LIST_DIR}/state_json.cpp
)
