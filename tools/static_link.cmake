# Fast path for import_dejavu24 (1.54 dynamic -> 1.36 static).
# How zvk is linked. A run of the tool is short, so start-up weighs heavily, and
# in a dynamic build most of start-up is the loader's work: libstdc++, FreeType,
# fontconfig and their own libraries take about 7 ms on the build machine,
# where a static program starts in 2.5 ms. So, outside sanitizer builds and
# where the system has the static libraries, zvk carries every library in
# itself. The project's libraries then go in as their archives alone: their
# usage requirements name shared libraries (Qt, which zvk never calls, FreeType
# and fontconfig), and those cannot be part of a static program.

set(ZVK_STATIC OFF)
if(VUZ_FAST_PATHS AND NOT VUZ_SANITIZE)
  set(ZVK_STATIC_ARCHIVES)
  set(_zvk_all_found ON)
  # fontconfig and FreeType, then what they use, in link order.
  foreach(_lib fontconfig freetype png16 z brotlidec brotlicommon expat)
    find_library(ZVK_STATIC_${_lib} NAMES lib${_lib}.a)
    if(ZVK_STATIC_${_lib})
      list(APPEND ZVK_STATIC_ARCHIVES ${ZVK_STATIC_${_lib}})
    else()
      set(_zvk_all_found OFF)
    endif()
  endforeach()
  if(_zvk_all_found)
    include(CheckCXXSourceCompiles)
    set(CMAKE_REQUIRED_LINK_OPTIONS -static)
    set(CMAKE_REQUIRED_LIBRARIES ${ZVK_STATIC_ARCHIVES} m)
    set(CMAKE_REQUIRED_INCLUDES ${FREETYPE_INCLUDE_DIRS} ${Fontconfig_INCLUDE_DIRS})
    set(CMAKE_REQUIRED_QUIET ON)
    check_cxx_source_compiles([[
      #include <fontconfig/fontconfig.h>
      #include <ft2build.h>
      #include FT_FREETYPE_H
      #include <string>
      int main(int argc, char**) {
        FT_Library library;
        std::string text(argc, 'x');
        return FT_Init_FreeType(&library) + (argc > 9 ? FcInit() : 0) + int(text.size());
      }]] VUZ_ZVK_LINKS_STATICALLY)
    unset(CMAKE_REQUIRED_LINK_OPTIONS)
    unset(CMAKE_REQUIRED_LIBRARIES)
    unset(CMAKE_REQUIRED_INCLUDES)
    unset(CMAKE_REQUIRED_QUIET)
    set(ZVK_STATIC ${VUZ_ZVK_LINKS_STATICALLY})
  endif()
endif()

if(ZVK_STATIC)
  target_link_options(zvk PRIVATE -static)
  # The font libraries come last, after the archives that call them.
  target_link_libraries(zvk PRIVATE ${ZVK_STATIC_ARCHIVES} m)
else()
  # Load only the libraries the tool calls into: nothing of Qt is used here.
  target_link_options(zvk PRIVATE -Wl,--as-needed)
endif()

# Links zvk with the project's libraries: the targets themselves in a dynamic
# build; in a static one, their archives (all the libraries each needs must be
# named, as nothing is followed) with their include folders and definitions.
function(zvk_link_project_libraries)
  if(NOT ZVK_STATIC)
    target_link_libraries(zvk PRIVATE ${ARGN})
    return()
  endif()
  set(_archives)
  foreach(_lib IN LISTS ARGN)
    add_dependencies(zvk ${_lib})
    target_include_directories(zvk PRIVATE $<TARGET_PROPERTY:${_lib},INTERFACE_INCLUDE_DIRECTORIES>)
    target_compile_definitions(zvk PRIVATE $<TARGET_PROPERTY:${_lib},INTERFACE_COMPILE_DEFINITIONS>)
    list(APPEND _archives $<TARGET_FILE:${_lib}>)
  endforeach()
  list(JOIN _archives "," _group)
  # Ahead of the font libraries, which the archives call.
  get_target_property(_links zvk LINK_LIBRARIES)
  set_property(TARGET zvk PROPERTY LINK_LIBRARIES "$<LINK_GROUP:RESCAN,${_group}>" ${_links})
endfunction()
