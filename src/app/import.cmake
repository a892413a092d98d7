# Import of an installed font (File > Import).
target_sources(vz_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/import_command.cpp)
