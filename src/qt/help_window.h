#pragma once
// The help viewer: the help document in a text browser, with an index of its
// topics that a search field filters.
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

class HelpWindow : public QWidget {
  Q_OBJECT
 public:
  HelpWindow(QString document, QWidget* parent);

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
  QLineEdit* search_ = nullptr;
  QListWidget* index_ = nullptr;
  QTextBrowser* browser_ = nullptr;
};

}  // namespace vz
