# In-memory and headless platform services: the window picture, the clipboard,
# the display and the built-in fallback font. Tests, the headless driver and the
# desktop front end use them.
target_sources(vz_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/image_surface.cpp
  ${CMAKE_CURRENT_LIST_DIR}/memory_clipboard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/headless_display.cpp
  ${CMAKE_CURRENT_LIST_DIR}/builtin_font.cpp
)
