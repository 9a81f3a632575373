# The Debian package (scripts/package.sh): what `cmake --install` puts under
# /usr, with the dependencies dpkg-shlibdeps finds in the binaries, plus the
# Qt plugins no binary names: the platform plugin that opens windows and the
# SVG engine that draws the program's icon.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kovalt)
# The program's version with a Debian revision: dpkg reads 3.02 as equal to
# the 3.2 the package was once numbered, and apt would leave that one in
# place; 3.02-1 sorts after it.
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_PACKAGE_VENDOR Kovalt)
set(CPACK_PACKAGE_CONTACT "Kovalt <support@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "acquisition des courbes d'un oscilloscope Kovalt vers Tracelia")
set(CPACK_PACKAGE_DESCRIPTION
    "Kovalt acquisition lit, sur une voie série, les courbes des voies actives
d'un oscilloscope Kovalt OX ou MTX, les affiche, les enregistre pour le
logiciel d'analyse Tracelia ou pour un tableur, les copie dans le
presse-papiers et les envoie à Tracelia. La fenêtre « Multimètre » trace
point par point des diagrammes de Bode.

Le paquet contient aussi kovalt-acq, le même programme sans fenêtre pour
les scripts (acquisitions et mesures en ligne de commande, tableaux CSV),
et kovalt-sim, un oscilloscope simulé sur un pseudo-terminal.")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://example.org/kovalt)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6svg6")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, fonts-crosextra-carlito")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
