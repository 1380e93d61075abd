# The shell's widget tests: navigation, themes, start, settings and new-project pages.
set(shell_support support/scripted_directory_picker.h support/shell_fixture.h)

quillon_add_test(tst_navigator LABEL ui GUI SOURCES tst_navigator.cpp LIBS quillon_ui)
quillon_add_test(tst_directory_picker LABEL ui GUI SOURCES tst_directory_picker.cpp LIBS quillon_ui)
quillon_add_test(tst_start_page LABEL ui GUI SOURCES tst_start_page.cpp ${shell_support} LIBS quillon_ui)
quillon_add_test(tst_settings_page LABEL ui GUI SOURCES tst_settings_page.cpp ${shell_support} LIBS quillon_ui)
quillon_add_test(tst_new_project_page LABEL ui GUI SOURCES tst_new_project_page.cpp ${shell_support} LIBS quillon_ui)
quillon_add_test(tst_shell_keys LABEL ui GUI SOURCES tst_shell_keys.cpp ${shell_support} LIBS quillon_ui quillon_fake_tools)
quillon_add_test(tst_theme_look LABEL ui GUI SOURCES tst_theme_look.cpp ${shell_support} LIBS quillon_ui)
quillon_add_test(tst_app_window LABEL ui GUI SOURCES tst_app_window.cpp ${shell_support} LIBS quillon_ui)
foreach(test tst_start_page tst_settings_page tst_new_project_page tst_theme_look tst_app_window tst_shell_keys)
  target_include_directories(${test} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/support)
endforeach()
