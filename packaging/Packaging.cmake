# The Debian package (`cpack -G DEB` in the Release build folder; tools/check-package.sh builds and checks it):
# the program under /opt/vireska with a starter that runs it in the user's ~/Vireska, the menu entry, the icon
# in the usual sizes, and the package's copyright and changelog.

set(VIRESKA_PACKAGE_MAINTAINER "Équipe Vireska <paquets@vireska.example>"
    CACHE STRING "The Debian package's maintainer: a name and a mail address that answers")

install(TARGETS Vireska RUNTIME DESTINATION opt/vireska)
install(PROGRAMS ${CMAKE_CURRENT_LIST_DIR}/vireska-start DESTINATION opt/vireska)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/vireska.desktop DESTINATION usr/share/applications)
foreach(size 48 64 128)
    install(FILES ${CMAKE_CURRENT_LIST_DIR}/icons/vireska-${size}.png
            DESTINATION usr/share/icons/hicolor/${size}x${size}/apps RENAME vireska.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/assets/pictures/program-icon.png
        DESTINATION usr/share/icons/hicolor/256x256/apps RENAME vireska.png)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/icons/vireska.svg DESTINATION usr/share/icons/hicolor/scalable/apps)

# Debian wants the changelog compressed at the highest level and without a time stamp.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/changelog)
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/packaging)
execute_process(COMMAND gzip -9 -n -c ${CMAKE_CURRENT_LIST_DIR}/changelog
                OUTPUT_FILE ${PROJECT_BINARY_DIR}/packaging/changelog.gz COMMAND_ERROR_IS_FATAL ANY)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright ${PROJECT_BINARY_DIR}/packaging/changelog.gz
        DESTINATION usr/share/doc/vireska)

# The packages the program needs beside the libraries it links (those dpkg-shlibdeps finds by itself) are
# named once, in scripts/packages.sh.
execute_process(COMMAND bash -c "source '${PROJECT_SOURCE_DIR}/scripts/packages.sh' && echo \"\${VIRESKA_RUNTIME_PACKAGES[*]}\""
                OUTPUT_VARIABLE VIRESKA_RUNTIME_PACKAGES OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/scripts/packages.sh)
string(REPLACE " " ", " VIRESKA_RUNTIME_DEPENDS "${VIRESKA_RUNTIME_PACKAGES}")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vireska)
set(CPACK_PACKAGE_VENDOR Vireska)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VIRESKA_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${VIRESKA_RUNTIME_DEPENDS}")
# The first line is the short description; the paragraph below it is wrapped as Debian shows it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "logiciel de gestion médicale pour un cabinet
Vireska tient les dossiers médicaux d'un cabinet médical : patients,
examens et diagnostics, ordonnances, analyses, radiologie, arrêts de
travail, certificats, lettres, rendez-vous, antécédents et règlements.
Il imprime les documents du cabinet sur son en-tête, tient les journaux
des consultations et des règlements, et sauvegarde ses données.
.
Chaque utilisateur garde ses données dans son dossier ~/Vireska.")
include(CPack)
