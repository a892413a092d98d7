/*
 * Finds the help HTML file and shows it in a window of a search field, a topic list and a text
 * browser split side by side. The first showing loads the document, builds the index from its
 * headings and places the window beside the editor; later showings only raise it. Typing filters
 * the topics, and Enter or a click goes to the current visible topic, or falls back to searching
 * the text.
 */
#include "qt/help_window.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QShortcut>
#include <QSplitter>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

namespace vz {

namespace {

// Item data roles: the heading block's character position, and its anchor name when it has one.
constexpr int kPositionRole = Qt::UserRole;
constexpr int kAnchorRole = Qt::UserRole + 1;

}  // namespace

// Search order: share/vuzeviv/help relative to the program's folder first, then the install and
// source folders when those build macros are defined.
QStringList HelpFolders() {
  QStringList folders;
  folders << QDir(QCoreApplication::applicationDirPath()).absoluteFilePath("../share/vuzeviv/help");
#ifdef VUZ_HELP_INSTALL_DIR
  folders << QStringLiteral(VUZ_HELP_INSTALL_DIR);
#endif
#ifdef VUZ_HELP_SOURCE_DIR
  folders << QStringLiteral(VUZ_HELP_SOURCE_DIR);
#endif
  return folders;
}

// The first existing folder with a page wins: its index.html, else its first .html or .htm file by
// name; later folders are tried only when a folder is missing or has no page.
QString FindHelpDocument(const QStringList& folders) {
  for (const QString& folder : folders) {
    const QDir dir(folder);
    if (!dir.exists()) continue;
    if (QFileInfo::exists(dir.absoluteFilePath("index.html"))) {
      return dir.absoluteFilePath("index.html");
    }
    const QStringList pages = dir.entryList({"*.html", "*.htm"}, QDir::Files, QDir::Name);
    if (!pages.isEmpty()) return dir.absoluteFilePath(pages.first());
  }
  return {};
}

HelpWindow::HelpWindow(QString document, QWidget* parent)
    : QWidget(parent, Qt::Window), document_(std::move(document)) {
  setWindowTitle(QStringLiteral("VUZeviv Help"));
  resize(820, 600);
  search_ = new QLineEdit(this);
  search_->setPlaceholderText(QStringLiteral("Type a word to find a topic"));
  search_->setClearButtonEnabled(true);
  index_ = new QListWidget(this);
  browser_ = new QTextBrowser(this);
  browser_->setOpenExternalLinks(true);

  auto* side = new QWidget(this);
  auto* sideLayout = new QVBoxLayout(side);
  sideLayout->setContentsMargins(0, 0, 0, 0);
  sideLayout->addWidget(search_);
  sideLayout->addWidget(index_);
  auto* splitter = new QSplitter(this);
  splitter->addWidget(side);
  splitter->addWidget(browser_);
  splitter->setStretchFactor(1, 3);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(splitter);

  // Window context: the keys work anywhere in this window, not only in the focused widget.
  for (const QKeySequence& keys :
       {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
    auto* close = new QShortcut(keys, this);
    close->setContext(Qt::WindowShortcut);
    connect(close, &QShortcut::activated, this, &QWidget::close);
  }
  connect(search_, &QLineEdit::textChanged, this, &HelpWindow::FilterIndex);
  connect(search_, &QLineEdit::returnPressed, this, &HelpWindow::GoToSelected);
  connect(index_, &QListWidget::itemActivated, this, &HelpWindow::GoToSelected);
  // Clicks are connected as well, so a single click jumps even where activation needs a double
  // click.
  connect(index_, &QListWidget::itemClicked, this, &HelpWindow::GoToSelected);
}

void HelpWindow::Load() {
  // The document is read and indexed once; later calls return at once.
  if (loaded_) return;
  loaded_ = true;
  if (document_.isEmpty()) {
    browser_->setHtml(QStringLiteral("<h1>Help</h1><p>The help document is not installed.</p>"));
  } else {
    browser_->setSource(QUrl::fromLocalFile(document_));
  }
  BuildIndex();
}

void HelpWindow::BuildIndex() {
  index_->clear();
  const QTextDocument* document = browser_->document();
  for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
    // Only blocks marked with a heading level (from h1..h6) become topics, and blank headings are
    // skipped.
    if (block.blockFormat().headingLevel() == 0) continue;
    const QString title = block.text().simplified();
    if (title.isEmpty()) continue;
    auto* item = new QListWidgetItem(title, index_);
    item->setData(kPositionRole, block.position());
    // A heading's own anchor, when it has one, is the most precise target.
    for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
      const QStringList names = fragment.fragment().charFormat().anchorNames();
      if (!names.isEmpty()) {
        item->setData(kAnchorRole, names.first());
        break;
      }
    }
  }
}

// A case-insensitive substring test on the trimmed text, so an empty search shows every topic. The
// first match becomes current so Enter goes to it; an empty search leaves nothing current.
void HelpWindow::FilterIndex(const QString& text) {
  QListWidgetItem* first = nullptr;
  for (int i = 0; i < index_->count(); ++i) {
    QListWidgetItem* item = index_->item(i);
    const bool shown = item->text().contains(text.trimmed(), Qt::CaseInsensitive);
    item->setHidden(!shown);
    if (shown && first == nullptr) first = item;
  }
  index_->setCurrentItem(text.trimmed().isEmpty() ? nullptr : first);
}

void HelpWindow::GoToSelected() {
  QListWidgetItem* item = index_->currentItem();
  if (item == nullptr || item->isHidden()) {
    // No topic title matches: look for the words in the text instead.
    if (!search_->text().trimmed().isEmpty() && !browser_->find(search_->text().trimmed())) {
      browser_->moveCursor(QTextCursor::Start);
      browser_->find(search_->text().trimmed());
    }
    return;
  }
  const QString anchor = item->data(kAnchorRole).toString();
  if (!anchor.isEmpty()) {
    browser_->scrollToAnchor(anchor);
    return;
  }
  // Without an anchor, the heading's block is found from its stored position and the cursor placed
  // there, scrolling it into view.
  QTextCursor cursor(browser_->document()->findBlock(item->data(kPositionRole).toInt()));
  browser_->setTextCursor(cursor);
  browser_->ensureCursorVisible();
}

// Size is first shrunk to the area. Example: editor x 0..799, area x 0..1919, width 820:
// 799+1+820=1620 fits within 1920, so the window goes at x=800, its top clamped to keep its bottom
// on screen.
QRect HelpPlacement(QRect editor, int menuBottom, QRect available, QSize size) {
  size = size.boundedTo(available.size());
  // Beside the editor where the screen has room for it, on its right or its left.
  const int top = std::clamp(editor.top(), available.top(), available.bottom() + 1 - size.height());
  if (editor.right() + 1 + size.width() <= available.right() + 1) {
    return QRect(QPoint(editor.right() + 1, top), size);
  }
  if (editor.left() - size.width() >= available.left()) {
    return QRect(QPoint(editor.left() - size.width(), top), size);
  }
  // Otherwise centred over the editor, below its menu bar.
  QRect placed(QPoint(0, 0), size);
  placed.moveCenter(editor.center());
  // Pushed below the menu bar, then kept inside the area; the left and top moves come last so
  // those edges stay visible.
  placed.moveTop(std::max(placed.top(), menuBottom + 1));
  if (placed.bottom() > available.bottom()) placed.moveBottom(available.bottom());
  if (placed.right() > available.right()) placed.moveRight(available.right());
  placed.moveLeft(std::max(placed.left(), available.left()));
  placed.moveTop(std::max(placed.top(), available.top()));
  return placed;
}

void HelpWindow::SetEditor(QWidget* editor, int menuBottom) {
  editor_ = editor;
  menuBottom_ = menuBottom;
}

void HelpWindow::Present() {
  Load();
  // Placed only on the first showing, so a window the user has moved keeps its place.
  if (!placed_ && editor_ != nullptr) {
    placed_ = true;
    const QScreen* screen = editor_->screen();
    // Without a screen, the editor's own frame is used as the available area.
    const QRect available =
        screen != nullptr ? screen->availableGeometry() : editor_->frameGeometry();
    setGeometry(HelpPlacement(editor_->frameGeometry(),
                              editor_->mapToGlobal(QPoint(0, menuBottom_)).y(), available, size()));
  }
  show();
  raise();
  activateWindow();
}

void HelpWindow::ShowTopic(const QString& anchor) {
  Present();
  // With no document there is no topic to show; the page Load put in stays.
  if (document_.isEmpty()) return;
  QUrl topic = QUrl::fromLocalFile(document_);
  topic.setFragment(anchor);
  browser_->setSource(topic);  // the same document only scrolls to the anchor
}

void HelpWindow::ShowSearch(const QString& text) {
  Present();
  search_->setText(text);
  FilterIndex(text);
  search_->setFocus(Qt::OtherFocusReason);
}

}  // namespace vz
