# The Debian package of both programs, built by CPack from the install rules.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME questionnaires)
set(CPACK_PACKAGE_VENDOR "Questionnaires team")
set(CPACK_PACKAGE_CONTACT "Questionnaires team <questionnaires@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Russian-language psychological questionnaires")
set(CPACK_PACKAGE_DESCRIPTION
    "Two desktop questionnaire programs in Russian:\n"
    "Anxiety, the Spielberger-Khanin state and trait anxiety inventory\n"
    "(Тест Спилбергера-Ханина), and Depression, a depression self-rating\n"
    "scale (Шкала Депрессии) whose key can be printed.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps names the Qt 6, C++ and C libraries the programs link; the screens' Cyrillic
# text needs a font that Qt finds through fontconfig, which no library dependency brings in.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libcups is loaded when the person prints, so the library scan does not see it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation | fonts-dejavu-core, libcups2")
