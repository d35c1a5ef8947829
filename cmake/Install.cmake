# Every install rule of the program, in one place: the program, its
# desktop entry and its MIME types; the desktop's caches are brought up to
# date on the installed tree (DESTDIR included) when their tools exist.
set(MERROWICK_DESKTOP_ID invalid.example.merrowick)
install(TARGETS merrowick RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/resources/desktop/${MERROWICK_DESKTOP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/resources/desktop/${MERROWICK_DESKTOP_ID}.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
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
