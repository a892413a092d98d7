#pragma once
// The window's menu bar as a mirror of the form's menu tree: one QAction per
// item, kept in step with the items' captions, shortcuts, check marks, enabled
// and visible states. Triggering an action clicks its item on the form.
#include <QKeySequence>
#include <QObject>
#include <functional>
#include <unordered_map>

#include "app/controls.h"

class QAction;
class QMenu;
class QMenuBar;

namespace vz {

// The key sequence of a form shortcut; empty for none.
QKeySequence KeySequenceFromShortCut(const ShortCut& shortcut);

class MenuMirror : public QObject {
  Q_OBJECT
 public:
  // Builds the menus of `topLevel` into `bar`. `click` runs when the user
  // chooses an item (by mouse, access key or shortcut).
  MenuMirror(QMenuBar* bar, const std::vector<MenuItem*>& topLevel,
             std::function<void(MenuItem&)> click);

  // Copies every item's state into its action.
  void Sync();

  QAction* ActionFor(const std::string& itemName) const;
  // A shortcut the desktop adds to an item that has none of its own (Ctrl+Q for Exit).
  void AddDesktopShortcut(const std::string& itemName, const QKeySequence& keys);

 private:
  void AddItems(QMenu* menu, const std::vector<MenuItem*>& items, bool checkable);
  void Bind(MenuItem* item, QAction* action);

  struct Binding {
    MenuItem* item;
    QAction* action;
  };
  std::vector<Binding> bindings_;
  std::unordered_map<std::string, QAction*> byName_;
  std::unordered_map<const MenuItem*, QKeySequence> desktopKeys_;
  std::function<void(MenuItem&)> click_;
};

}  // namespace vz
