# The driver's mouse benchmark (bench_driver_mouse): included by this folder's CMakeLists.txt.
add_executable(bench_driver_mouse ${CMAKE_CURRENT_LIST_DIR}/driver_mouse.cpp)
target_include_directories(bench_driver_mouse PRIVATE ${CMAKE_SOURCE_DIR}/bench/common)
target_link_libraries(bench_driver_mouse PRIVATE vz_core benchmark::benchmark)
