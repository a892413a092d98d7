# The FreeType font engine and its fontconfig look-up.
target_sources(vz_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/font_lookup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/freetype_font_engine.cpp
)
