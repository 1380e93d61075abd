# The workspace: its page, file tree, editor, file detail, output pane, app bar and their popups.
target_sources(quillon_ui PRIVATE
  components/app_bar/editor_app_bar.cpp
  components/app_bar/run_button.cpp
  components/app_bar/run_controller.cpp
  components/app_bar/run_status.cpp
  components/app_bar/sound_player.cpp
  components/editor/changed_on_disk_bar.cpp
  components/editor/code_editor.cpp
  components/editor/code_highlighting.cpp
  components/editor/code_view.cpp
  components/editor/find_bar.cpp
  components/editor/go_to_line_bar.cpp
  components/editor/tab_strip.cpp
  components/editor/tiger_assist.cpp
  components/editor/tiger_check.cpp
  components/file_detail/busy_indicator.cpp
  components/file_detail/file_detail.cpp
  components/file_tree/file_provider.h
  components/file_tree/file_tree.cpp
  components/file_tree/tree_rows.cpp
  components/file_tree/tree_view.cpp
  components/output_box/output_box.cpp
  components/output_box/output_view.cpp
  components/popups/add_file_popup.cpp
  components/popups/delete_entry_popup.cpp
  components/popups/question_layout.cpp
  components/popups/unsaved_file_popup.cpp
  pages/workspace/logo_backdrop.cpp
  pages/workspace/workspace_run.cpp
)
target_link_libraries(quillon_ui PUBLIC quillon_core quillon_highlight_qsci quillon_tiger QScintilla::QScintilla
  Qt6::Concurrent Qt6::Multimedia QCoro6::Core)
