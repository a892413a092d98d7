# Settings and the recent-file list: handlers of the main form, plus the
# per-user INI store the front ends hand to it.
target_sources(vz_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ini_settings_store.cpp
  ${CMAKE_CURRENT_LIST_DIR}/recent_files.cpp
  ${CMAKE_CURRENT_LIST_DIR}/settings_io.cpp
)
