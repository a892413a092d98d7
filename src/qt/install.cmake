# Installation: the program, its help, and the desktop integration files
# (menu entry, icon, MIME type for .zvk fonts) in the usual share/ places.
include(GNUInstallDirs)
set(VUZ_QT_RESOURCES ${CMAKE_CURRENT_LIST_DIR}/resources)

install(TARGETS vuzeviv RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/docs/help/
        DESTINATION ${CMAKE_INSTALL_DATADIR}/vuzeviv/help OPTIONAL)
install(FILES ${VUZ_QT_RESOURCES}/vuzeviv.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${VUZ_QT_RESOURCES}/vuzeviv.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${VUZ_QT_RESOURCES}/vuzeviv.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)

# Included from the top level once vuzeviv and zvk are defined.
if(TARGET zvk)
  install(TARGETS zvk RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
