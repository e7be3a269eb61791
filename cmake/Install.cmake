# `cmake --install build --prefix DIR` makes DIR a program folder of the
# operator's own: the programs, the port-I/O library, data/ and a desktop
# entry per program side by side, because the programs keep their data in
# their own folder and load the library from it.
include(${CMAKE_CURRENT_LIST_DIR}/OperatorFiles.cmake)

# The library is loaded from the program's folder by name; $ORIGIN keeps the
# programs finding it there when the folder is moved or copied whole.
set_target_properties(wirebench lptwatch_app PROPERTIES INSTALL_RPATH "$ORIGIN")
install(TARGETS wirebench lptwatch_app zeph RUNTIME DESTINATION . LIBRARY DESTINATION .)

# The program's own files (templates, help, explanations, icons) replace
# older copies on every install.
set(wb_keep_patterns)
foreach(f ${WB_OPERATOR_FILES})
  list(APPEND wb_keep_patterns PATTERN ${f} EXCLUDE)
endforeach()
install(DIRECTORY data/ DESTINATION . ${wb_keep_patterns})

# The operator's files are put there only while missing.
file(GLOB wb_shipped RELATIVE ${CMAKE_SOURCE_DIR}/data ${CMAKE_SOURCE_DIR}/data/*)
foreach(f ${wb_shipped})
  if(f IN_LIST WB_OPERATOR_FILES)
    install(CODE "
      set(dst \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
      if(EXISTS \"\${dst}/${f}\")
        message(STATUS \"Keeping: \${dst}/${f}\")
      else()
        file(INSTALL \"${CMAKE_SOURCE_DIR}/data/${f}\" DESTINATION \"\${dst}\")
      endif()")
  endif()
endforeach()

# Desktop entries name the folder they were installed into, so each is
# written at install time from its template.
foreach(program wirebench lptwatch)
  install(CODE "
    set(WB_PROGRAM ${program})
    set(WB_TEMPLATE \"${CMAKE_CURRENT_LIST_DIR}/desktop/${program}.desktop.in\")
    include(\"${CMAKE_CURRENT_LIST_DIR}/WriteDesktopEntry.cmake\")")
endforeach()

# The install test installs this very build, so it needs all of it built.
wb_folder_tests(install platform)
if(TARGET test_install)
  add_dependencies(test_install wirebench lptwatch_app zeph program_data)
  target_compile_definitions(test_install PRIVATE WB_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    WB_BUILD_DIR="${CMAKE_BINARY_DIR}" WB_CMAKE="${CMAKE_COMMAND}")
endif()
