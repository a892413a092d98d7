target_sources(vz_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/geometry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/glyph_staging.cpp
  ${CMAKE_CURRENT_LIST_DIR}/screen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/working_copy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/undo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mouse.cpp
  ${CMAKE_CURRENT_LIST_DIR}/keyboard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/navigation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/size_move.cpp
  ${CMAKE_CURRENT_LIST_DIR}/clipboard_commands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/new_font.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../app/pick_dialog.cpp
)
