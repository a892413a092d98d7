# zvk import: the editor's Import run without a window.
if(TARGET zvk)
  target_sources(zvk PRIVATE ${CMAKE_CURRENT_LIST_DIR}/zvk_import.cpp)
  target_compile_definitions(zvk PRIVATE ZVK_HAVE_IMPORT)
  target_link_libraries(zvk PRIVATE vz_core)
endif()
