# The workspace's widget and model tests.
quillon_add_test(tst_output_box LABEL ui GUI SOURCES tst_output_box.cpp LIBS quillon_ui)
quillon_add_test(tst_editor_files LABEL ui SOURCES tst_editor_files.cpp LIBS quillon_ui)
quillon_add_test(tst_file_tree LABEL ui GUI SOURCES tst_file_tree.cpp LIBS quillon_ui)
quillon_add_test(tst_run_action LABEL ui GUI SOURCES tst_run_action.cpp ../core/tls_test_server.cpp
  LIBS quillon_ui quillon_fake_tools Qt6::Network)
