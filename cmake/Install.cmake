# Every install rule of the program, in one place: the program, its
# desktop entry and its MIME types, the generated resources tree (its files
# read-only) and the desktop icons; the desktop's caches are brought up to
# date on the installed tree (DESTDIR included) when their tools exist.
install(TARGETS merrowick RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/resources/desktop/${MERROWICK_DESKTOP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/resources/desktop/${MERROWICK_DESKTOP_ID}.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
install(DIRECTORY ${MERROWICK_STAGED_RESOURCES}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/merrowick/resources
        FILE_PERMISSIONS OWNER_READ GROUP_READ WORLD_READ
        DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
install(DIRECTORY ${MERROWICK_STAGED_ICONS}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(CODE [[
  set(share "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/share")
  find_program(MERROWICK_UPDATE_MIME update-mime-database)
  if(MERROWICK_UPDATE_MIME)
    execute_process(COMMAND ${MERROWICK_UPDATE_MIME} "${share}/mime")
  endif()
  find_program(MERROWICK_UPDATE_DESKTOP update-desktop-database)
  if(MERROWICK_UPDATE_DESKTOP)
    execute_process(COMMAND ${MERROWICK_UPDATE_DESKTOP} "${share}/applications")
  endif()
]])
