# zvk import: the editor's Import run without a window.
if(TARGET zvk)
  target_sources(zvk PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/zvk_import.cpp
    ${CMAKE_CURRENT_LIST_DIR}/zvk_process.cpp
  )
  target_compile_definitions(zvk PRIVATE ZVK_HAVE_IMPORT)
  # Every library the form's code reaches, for the static link.
  zvk_link_project_libraries(vz_core vz_gx vz_platform vz_model)
endif()
