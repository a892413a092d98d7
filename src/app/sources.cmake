target_sources(vz_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/headless_driver.cpp
)
