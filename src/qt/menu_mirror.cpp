/*
 * Builds Qt actions from the form's menu tree and keeps them in step with it. The constructor
 * walks the top-level items and their children depth first and binds each item to its action, both
 * in build order and by name. Sync then copies each item's caption, shortcut, check mark,
 * visibility and enabled state into its action. Only leaf actions call the click callback, so the
 * form decides each item's state and not Qt. AddDesktopShortcut records fallback keys, which Sync
 * uses only for an item whose own shortcut is empty.
 */
#include "qt/menu_mirror.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace vz {

// FunctionKeyNumber counts from 1, so F5 gives n = 5, and Qt::Key_F1 + 4 is Qt::Key_F5. Each
// navigation key needs its own case; any other key passes through as its number.
QKeySequence KeySequenceFromShortCut(const ShortCut& shortcut) {
  if (shortcut.key == Key::None) return {};
  int key = 0;
  if (const int n = FunctionKeyNumber(shortcut.key)) {
    key = Qt::Key_F1 + (n - 1);
  } else {
    switch (shortcut.key) {
      case Key::PageUp:
        key = Qt::Key_PageUp;
        break;
      case Key::PageDown:
        key = Qt::Key_PageDown;
        break;
      case Key::End:
        key = Qt::Key_End;
        break;
      case Key::Home:
        key = Qt::Key_Home;
        break;
      case Key::Left:
        key = Qt::Key_Left;
        break;
      case Key::Up:
        key = Qt::Key_Up;
        break;
      case Key::Right:
        key = Qt::Key_Right;
        break;
      case Key::Down:
        key = Qt::Key_Down;
        break;
      default:
        key = static_cast<int>(shortcut.key);
        break;  // letters and digits share their codes
    }
  }
  // The flags start empty and each form modifier adds its Qt flag, so Ctrl+Shift+S gives
  // ShiftModifier|ControlModifier with key S.
  Qt::KeyboardModifiers modifiers;
  if (shortcut.modifiers.Has(Modifier::Shift)) modifiers |= Qt::ShiftModifier;
  if (shortcut.modifiers.Has(Modifier::Ctrl)) modifiers |= Qt::ControlModifier;
  if (shortcut.modifiers.Has(Modifier::Alt)) modifiers |= Qt::AltModifier;
  return QKeySequence(QKeyCombination(modifiers, static_cast<Qt::Key>(key)));
}

// QObject(bar) makes the menu bar the mirror's parent.
MenuMirror::MenuMirror(QMenuBar* bar, const std::vector<MenuItem*>& topLevel,
                       std::function<void(MenuItem&)> click)
    : QObject(bar), click_(std::move(click)) {
  for (MenuItem* top : topLevel) {
    QMenu* menu = bar->addMenu(QString::fromStdString(top->Caption));
    // Binding the menu's own action lets Sync change a whole top-level menu's caption, visibility
    // and enabled state.
    Bind(top, menu->menuAction());
    // The Options menu's commands are switches: their actions carry check marks.
    AddItems(menu, top->Items, top->Name == "Options1");
  }
  // Without this first Sync the actions would show captions only, with no shortcuts, check marks
  // or hidden items, until the next Sync.
  Sync();
}

// The checkable flag passes down into submenus. Separators and submenu entries get no connection,
// so only leaf items reach click_.
void MenuMirror::AddItems(QMenu* menu, const std::vector<MenuItem*>& items, bool checkable) {
  for (MenuItem* item : items) {
    if (item->IsSeparator()) {
      Bind(item, menu->addSeparator());
    } else if (!item->Items.empty()) {
      QMenu* submenu = menu->addMenu(QString::fromStdString(item->Caption));
      Bind(item, submenu->menuAction());
      AddItems(submenu, item->Items, checkable);
    } else {
      QAction* action = menu->addAction(QString::fromStdString(item->Caption));
      action->setCheckable(checkable);
      // WindowShortcut lets a shortcut fire while focus is anywhere in the window, not only while
      // its menu is open.
      action->setShortcutContext(Qt::WindowShortcut);
      // The form decides the check mark; Qt's own toggle is overwritten by the next Sync.
      connect(action, &QAction::triggered, this, [this, item] { click_(*item); });
      Bind(item, action);
    }
  }
}

// byName_ keeps the last action bound under a name, so for a duplicate Name ActionFor returns the
// later one, while bindings_ keeps every item.
void MenuMirror::Bind(MenuItem* item, QAction* action) {
  bindings_.push_back({item, action});
  byName_[item->Name] = action;
}

void MenuMirror::Sync() {
  for (const Binding& binding : bindings_) {
    const MenuItem& item = *binding.item;
    QAction* action = binding.action;
    if (!item.IsSeparator()) {
      const QString caption = QString::fromStdString(item.Caption);
      if (action->text() != caption) action->setText(caption);
      QKeySequence keys = KeySequenceFromShortCut(item.Shortcut);
      // A desktop key applies only while the item has no shortcut of its own. Once the form gives
      // it one, the next Sync uses the form's keys.
      if (keys.isEmpty()) {
        const auto extra = desktopKeys_.find(&item);
        if (extra != desktopKeys_.end()) keys = extra->second;
      }
      if (action->shortcut() != keys) action->setShortcut(keys);
      if (action->isCheckable() && action->isChecked() != item.Checked) {
        action->setChecked(item.Checked);
      }
    }
    if (action->isVisible() != item.Visible) action->setVisible(item.Visible);
    // Qt keeps a hidden action disabled, as the form ignores a hidden item.
    if (action->isEnabled() != (item.Enabled && item.Visible)) action->setEnabled(item.Enabled);
  }
}

// Every bound item with this name gets the keys, and an unknown name records nothing. The Sync
// shows them at once.
void MenuMirror::AddDesktopShortcut(const std::string& itemName, const QKeySequence& keys) {
  for (const Binding& binding : bindings_) {
    if (binding.item->Name == itemName) desktopKeys_[binding.item] = keys;
  }
  Sync();
}

QAction* MenuMirror::ActionFor(const std::string& itemName) const {
  const auto found = byName_.find(itemName);
  return found == byName_.end() ? nullptr : found->second;
}

}  // namespace vz
