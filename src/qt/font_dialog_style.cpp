#include "qt/font_dialog_style.h"

#include <QEvent>
#include <QFontDatabase>
#include <QFontDialog>
#include <QListView>
#include <QStringList>
#include <cstdlib>
#include <memory>

namespace vz {

namespace {

struct KeptStyle {
  QString family;  // the family shown when the style was last seen
  int weight = QFont::Normal;
  bool italic = false;
  bool choosing = false;    // the dialog is taking the style we chose
  bool userMoving = false;  // a key or button is down on the family list
};

// Watches the family list: a family the user moves to by key or mouse gets the
// kept style; one set through the dialog's own calls keeps the style it came with.
class FamilyListWatch : public QObject {
 public:
  FamilyListWatch(std::shared_ptr<KeptStyle> kept, QObject* parent)
      : QObject(parent), kept_(std::move(kept)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::KeyPress:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
        kept_->userMoving = true;
        break;
      case QEvent::KeyRelease:
      case QEvent::MouseButtonRelease:
      case QEvent::FocusOut:
        kept_->userMoving = false;
        break;
      default:
        break;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  std::shared_ptr<KeptStyle> kept_;
};

// The dialog's list of families: the list view whose first row is an installed family.
QListView* FamilyList(QFontDialog& dialog) {
  const QStringList families = QFontDatabase::families();
  for (QListView* list : dialog.findChildren<QListView*>()) {
    const QAbstractItemModel* model = list->model();
    if (model != nullptr && model->rowCount() > 0 &&
        families.contains(model->index(0, 0).data().toString())) {
      return list;
    }
  }
  return nullptr;
}

// The dialog's list of styles: the list view showing exactly `family`'s styles.
QListView* StyleList(QFontDialog& dialog, const QStringList& styles) {
  for (QListView* list : dialog.findChildren<QListView*>()) {
    const QAbstractItemModel* model = list->model();
    if (model == nullptr || model->rowCount() != styles.size()) continue;
    bool same = true;
    for (int row = 0; row < styles.size() && same; ++row) {
      same = model->index(row, 0).data().toString() == styles[row];
    }
    if (same) return list;
  }
  return nullptr;
}

// The row of the style nearest to the kept one: the same slant first, then the
// nearest weight, then the normal width over condensed and expanded faces.
int NearestStyle(const QString& family, const QStringList& styles, const KeptStyle& kept) {
  int best = -1;
  int bestScore = 0;
  for (int row = 0; row < styles.size(); ++row) {
    const QFont face = QFontDatabase::font(family, styles[row], 12);
    const int stretch = face.stretch();
    const bool normalWidth = stretch == 0 || stretch == QFont::Unstretched;
    const int score = (face.italic() != kept.italic ? 100000 : 0) +
                      std::abs(face.weight() - kept.weight) * 10 + (normalWidth ? 0 : 5);
    if (best < 0 || score < bestScore) {
      best = row;
      bestScore = score;
    }
  }
  return best;
}

}  // namespace

void KeepStyleAcrossFamilies(QFontDialog& dialog) {
  auto kept = std::make_shared<KeptStyle>();
  const QFont initial = dialog.currentFont();
  kept->family = initial.family();
  kept->weight = initial.weight();
  kept->italic = initial.italic();
  if (QListView* families = FamilyList(dialog)) {
    auto* watch = new FamilyListWatch(kept, &dialog);
    families->installEventFilter(watch);
    families->viewport()->installEventFilter(watch);
  }
  QObject::connect(&dialog, &QFontDialog::currentFontChanged, &dialog,
                   [&dialog, kept](const QFont& font) {
                     if (kept->choosing) return;
                     if (font.family() == kept->family) {
                       // Same family: the user picked this style (or a size or an effect).
                       kept->weight = font.weight();
                       kept->italic = font.italic();
                       return;
                     }
                     kept->family = font.family();
                     if (!kept->userMoving) {
                       kept->weight = font.weight();
                       kept->italic = font.italic();
                       return;
                     }
                     const QStringList styles = QFontDatabase::styles(font.family());
                     QListView* list = StyleList(dialog, styles);
                     const int row = NearestStyle(font.family(), styles, *kept);
                     if (list == nullptr || row < 0 || list->currentIndex().row() == row) return;
                     kept->choosing = true;
                     list->setCurrentIndex(list->model()->index(row, 0));
                     kept->choosing = false;
                   });
}

}  // namespace vz
