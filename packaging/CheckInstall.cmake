# Installs the build into a staging folder and checks that every file a player needs is there.
file(REMOVE_RECURSE ${STAGE})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${STAGE}
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${result}")
endif()
foreach(f bin/borvidy bin/borvidy-engine bin/borvidy-players bin/borvidy-match libexec/borvidy/borvidy
          libexec/borvidy/borvidy-seedplayers share/borvidy/Opening.dat share/borvidy/1.wav
          share/borvidy/help/index.html share/applications/borvidy.desktop
          share/icons/hicolor/128x128/apps/borvidy.png share/man/man6/borvidy-engine.6)
    if(NOT EXISTS ${STAGE}/${f})
        message(FATAL_ERROR "missing after install: ${f}")
    endif()
endforeach()
file(READ ${STAGE}/share/applications/borvidy.desktop desktop)
if(NOT desktop MATCHES "Name=Борвиды" OR NOT desktop MATCHES "Categories=Game;BoardGame;")
    message(FATAL_ERROR "the desktop entry lacks its name or categories")
endif()
message(STATUS "installed into ${STAGE}: all files there")
