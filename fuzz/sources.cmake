# libFuzzer targets. Configure with clang and -DVUZ_BUILD_FUZZ=ON (fuzz/run does).
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "The fuzz targets need clang: configure with CC=clang CXX=clang++")
endif()

set(VUZ_FUZZ_FLAGS -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all)
# The code under test gets the fuzzer's coverage hooks and the same sanitizers.
target_compile_options(vz_model PRIVATE -fsanitize=fuzzer-no-link,address,undefined
                                        -fno-sanitize-recover=all)

add_executable(fuzz_zvk_reader ${CMAKE_CURRENT_LIST_DIR}/fuzz_zvk_reader.cpp)
target_compile_options(fuzz_zvk_reader PRIVATE ${VUZ_FUZZ_FLAGS})
target_link_options(fuzz_zvk_reader PRIVATE ${VUZ_FUZZ_FLAGS})
target_link_libraries(fuzz_zvk_reader PRIVATE vz_model)

target_compile_options(vz_formats PRIVATE -fsanitize=fuzzer-no-link,address,undefined
                                          -fno-sanitize-recover=all)
add_executable(fuzz_png_sheet_reader ${CMAKE_CURRENT_LIST_DIR}/fuzz_png_sheet_reader.cpp)
target_compile_options(fuzz_png_sheet_reader PRIVATE ${VUZ_FUZZ_FLAGS})
target_link_options(fuzz_png_sheet_reader PRIVATE ${VUZ_FUZZ_FLAGS})
target_link_libraries(fuzz_png_sheet_reader PRIVATE vz_formats)

add_executable(fuzz_psf_reader ${CMAKE_CURRENT_LIST_DIR}/fuzz_psf_reader.cpp)
target_compile_options(fuzz_psf_reader PRIVATE ${VUZ_FUZZ_FLAGS})
target_link_options(fuzz_psf_reader PRIVATE ${VUZ_FUZZ_FLAGS})
target_link_libraries(fuzz_psf_reader PRIVATE vz_formats)

add_executable(fuzz_zvk_properties ${CMAKE_CURRENT_LIST_DIR}/fuzz_zvk_properties.cpp)
target_compile_options(fuzz_zvk_properties PRIVATE ${VUZ_FUZZ_FLAGS})
target_link_options(fuzz_zvk_properties PRIVATE ${VUZ_FUZZ_FLAGS})
target_link_libraries(fuzz_zvk_properties PRIVATE vz_model)

add_executable(fuzz_foreign_reader ${CMAKE_CURRENT_LIST_DIR}/fuzz_foreign_reader.cpp)
target_compile_options(fuzz_foreign_reader PRIVATE ${VUZ_FUZZ_FLAGS})
target_link_options(fuzz_foreign_reader PRIVATE ${VUZ_FUZZ_FLAGS})
target_link_libraries(fuzz_foreign_reader PRIVATE vz_formats)
