#pragma once
// The help viewer: the help document in a text browser, with an index of its
// topics that a search field filters.
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

class QLineEdit;
class QListWidget;
class QTextBrowser;

namespace vz {

// The help document: the first folder of `folders` holding index.html (or any
// .html file); empty when none does.
QString FindHelpDocument(const QStringList& folders);
// The folders searched: beside the installed program, the install prefix, the source tree.
QStringList HelpFolders();

// Where the help window goes for an editor window's frame: beside it on the
// screen's free area when there is room, otherwise centred over it and below
// its menu bar (`menuBottom`, the last screen row of the menu bar).
QRect HelpPlacement(QRect editor, int menuBottom, QRect available, QSize size);

// A window of its own (not a tool window over the editor): Escape and Ctrl+W close it.
class HelpWindow : public QWidget {
  Q_OBJECT
 public:
  HelpWindow(QString document, QWidget* parent);

  // The editor window it is placed against the first time it shows, and the
  // bottom of that window's menu bar in the window's own coordinates.
  void SetEditor(QWidget* editor, int menuBottom);
  // Shows the topic with this anchor name.
  void ShowTopic(const QString& anchor);
  // Shows the index with `text` typed into its search field.
  void ShowSearch(const QString& text);

  QTextBrowser* Browser() const { return browser_; }
  QLineEdit* SearchField() const { return search_; }
  QListWidget* Index() const { return index_; }

 private:
  void Load();
  void BuildIndex();
  void FilterIndex(const QString& text);
  void GoToSelected();
  void Present();

  QString document_;
  bool loaded_ = false;
  bool placed_ = false;
  QWidget* editor_ = nullptr;
  int menuBottom_ = 0;
  QLineEdit* search_ = nullptr;
  QListWidget* index_ = nullptr;
  QTextBrowser* browser_ = nullptr;
};

}  // namespace vz
