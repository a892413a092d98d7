/*
 * Adds the glyph tools and operations to a main window as a tool bar and a Tools menu placed
 * before Help. Tools come from GlyphToolTable as checkable actions in one exclusive group, the one
 * matching the editor's current tool checked; the operations follow a separator as plain actions.
 * Each trigger runs its form call inside window.RunHandler.
 */
#include "qt/tool_bar.h"

#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include "editor/tools/glyph_tools.h"
#include "qt/main_window.h"

namespace vz {
namespace {

QString Text(std::string_view text) {
  // The size is passed because a string_view need not end in a null.
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

struct OperationAction {
  GlyphOperation operation;
  const char* title;
  const char* name;
  Qt::Key key;
};

constexpr OperationAction kOperations[] = {
    {GlyphOperation::FlipHorizontal, "Flip &Horizontal", "FlipH", Qt::Key_H},
    {GlyphOperation::FlipVertical, "Flip &Vertical", "FlipV", Qt::Key_V},
    {GlyphOperation::RotateLeft, "Rotate &Left", "RotateLeft", Qt::Key_BracketLeft},
    {GlyphOperation::RotateRight, "Rotate &Right", "RotateRight", Qt::Key_BracketRight},
    {GlyphOperation::Invert, "&Invert", "Invert", Qt::Key_I},
};

}  // namespace

void AddGlyphTools(MainWindow& window) {
  auto* bar = new QToolBar(QStringLiteral("Tools"), &window);
  bar->setObjectName(QStringLiteral("GlyphTools"));
  bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
  window.addToolBar(Qt::TopToolBarArea, bar);
  auto* menu = new QMenu(QStringLiteral("&Tools"), window.menuBar());
  QAction* help = nullptr;
  for (QAction* top : window.menuBar()->actions()) {
    // Help is found by its menu text; with no Help menu, help stays null and the Tools menu is
    // appended at the end.
    if (top->text() == QStringLiteral("&Help")) help = top;
  }
  window.menuBar()->insertMenu(help, menu);

  // The group is exclusive, so checking one tool unchecks the rest.
  auto* group = new QActionGroup(bar);
  for (const GlyphTool& tool : GlyphToolTable()) {
    QAction* action = menu->addAction(Text(tool.title));
    action->setObjectName(QStringLiteral("Tool_") + Text(tool.name));
    action->setCheckable(true);
    // Tools are compared by address, so only the table entry the editor holds as current starts
    // checked.
    action->setChecked(&tool == &window.Form().Editor().Tools().Current());
    action->setShortcut(QKeySequence(QChar(tool.key)));
    // WindowShortcut lets the one-key shortcuts work anywhere in the window, not just when the
    // tool bar has focus.
    action->setShortcutContext(Qt::WindowShortcut);
    group->addAction(action);
    bar->addAction(action);
    QObject::connect(action, &QAction::triggered, &window, [&window, &tool] {
      // The lambda refers to the table entry itself, the same identity the checked test relies on.
      window.RunHandler([&] { window.Form().SelectTool(tool); });
    });
  }
  menu->addSeparator();
  bar->addSeparator();
  for (const OperationAction& op : kOperations) {
    QAction* action = menu->addAction(QString::fromUtf8(op.title));
    action->setObjectName(QString::fromUtf8(op.name));
    action->setShortcut(QKeySequence(op.key));
    action->setShortcutContext(Qt::WindowShortcut);
    bar->addAction(action);
    const GlyphOperation operation = op.operation;
    QObject::connect(action, &QAction::triggered, &window, [&window, operation] {
      window.RunHandler([&] { window.Form().ApplyGlyphOperation(operation); });
    });
  }
}

}  // namespace vz
