# The workspace's widget and model tests.
quillon_add_test(tst_output_box LABEL ui GUI SOURCES tst_output_box.cpp LIBS quillon_ui)
quillon_add_test(tst_file_tree LABEL ui GUI SOURCES tst_file_tree.cpp LIBS quillon_ui)
quillon_add_test(tst_code_editor LABEL ui GUI SOURCES tst_code_editor.cpp LIBS quillon_ui)
quillon_add_test(tst_tiger_assist LABEL ui GUI SOURCES tst_tiger_assist.cpp LIBS quillon_ui)
quillon_add_test(tst_file_detail LABEL ui GUI SOURCES tst_file_detail.cpp LIBS quillon_ui)
quillon_add_test(tst_run_action LABEL ui GUI SOURCES tst_run_action.cpp ../core/tls_test_server.cpp
  LIBS quillon_ui quillon_fake_tools Qt6::Network)
quillon_add_test(tst_file_tree_panel LABEL ui GUI SOURCES tst_file_tree_panel.cpp LIBS quillon_ui)
quillon_add_test(tst_workspace_page LABEL ui GUI SOURCES tst_workspace_page.cpp LIBS quillon_ui quillon_fake_tools)
foreach(test tst_file_tree_panel tst_workspace_page tst_code_editor tst_file_detail)
  target_include_directories(${test} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/support)
endforeach()
