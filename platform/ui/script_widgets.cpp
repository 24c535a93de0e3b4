/*
 * Converts a window's captions and faces from the design's simplified texts into a shown script.
 * Each widget stores the text and font family it first had in properties of its own, so every
 * later conversion starts from those and never from an already converted caption. showInScript
 * marks its root and walks the tree. The walk stops at any other marked root, and skips the
 * captions and face, but not the children, of widgets marked by keepAsWritten.
 */
#include "platform/ui/script_widgets.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QVariant>
#include <QWidget>

#include "platform/gbk.h"
#include "platform/gbk_qt.h"

namespace kelmora::platform {
namespace {

// Each widget keeps the design's text of every caption it shows under a
// property of its own, taken the first time.
QString designText(QObject* owner, const char* key, const QString& current) {
    // The first call stores current, so 简体 → 繁體 → 简体 returns the design text itself.
    const QVariant kept = owner->property(key);
    if (kept.isValid()) return kept.toString();
    owner->setProperty(key, current);
    return current;
}

constexpr const char* kAsWritten = "kelmoraAsWritten";
constexpr const char* kScriptRoot = "kelmoraScriptRoot";

void convertCaptions(QWidget* w, const script::Converter& shown) {
    const auto caption = [&](const char* key, const QString& current) {
        return shownText(shown, designText(w, key, current));
    };
    // A label with no text gets neither conversion nor a kept property.
    if (auto* label = qobject_cast<QLabel*>(w); label && !label->text().isEmpty()) {
        label->setText(caption("kelmoraText", label->text()));
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        button->setText(caption("kelmoraText", button->text()));
    } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
        group->setTitle(caption("kelmoraText", group->title()));
    } else if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
        for (int i = 0; i < tabs->count(); ++i) {
            // Texts are kept by index (kelmoraTab0, kelmoraTab1, …), so a tab moved after the
            // first conversion takes the text kept for its new index.
            const QByteArray key = "kelmoraTab" + QByteArray::number(i);
            tabs->setTabText(i, caption(key.constData(), tabs->tabText(i)));
        }
    } else if (auto* combo = qobject_cast<QComboBox*>(w); combo && !combo->isEditable()) {
        for (int i = 0; i < combo->count(); ++i) {
            const QByteArray key = "kelmoraItem" + QByteArray::number(i);
            combo->setItemText(i, caption(key.constData(), combo->itemText(i)));
        }
    }
    if (w->isWindow() && !w->windowTitle().isEmpty()) {
        w->setWindowTitle(caption("kelmoraTitle", w->windowTitle()));
    }
}

void convertFace(QWidget* w, script::Script script) {
    if (!w->testAttribute(Qt::WA_SetFont)) return;  // inherits its parent's
    // The design family is kept like a caption, so scriptFace always maps from the original face.
    const QString design = designText(w, "kelmoraFace", w->font().family());
    const std::string face = script::scriptFace(design.toStdString(), script);
    QFont font = w->font();
    font.setFamily(QString::fromStdString(face));
    w->setFont(font);
}

// w and the widgets below it, except those below another window that shows
// its own script (a result window inside the main window keeps its script).
void convertTree(QWidget* root, QWidget* w, const script::Converter& shown) {
    // The root itself is always converted; any other root below it keeps its own script, and its
    // whole subtree is skipped.
    if (w != root && w->property(kScriptRoot).toBool()) return;
    // keepAsWritten stops only this widget's own caption and face; its children are still walked.
    if (!w->property(kAsWritten).toBool()) {
        convertCaptions(w, shown);
        convertFace(w, shown.script());
    }
    for (QObject* child : w->children()) {
        if (auto* widget = qobject_cast<QWidget*>(child)) convertTree(root, widget, shown);
    }
}

}  // namespace

QString shownText(const script::Converter& shown, const QString& text) {
    if (shown.script() == script::Script::Hans) return text;
    // Runs of characters GBK holds are converted, the others kept.
    QString out;
    QString run;
    const auto flush = [&] {
        out += gbk::toQString(shown.convert(gbk::fromQString(run)));
        run.clear();
    };
    // A character outside GBK splits the text: the parts before and after it are converted as two
    // runs, and the character is copied between them.
    for (const char32_t c : text.toUcs4()) {
        const QString one = QString::fromUcs4(&c, 1);
        if (gbk::fromUtf8Exact(one.toStdString())) {
            run += one;
        } else {
            flush();
            out += one;
        }
    }
    flush();
    return out;
}

void keepAsWritten(QWidget* w) {
    w->setProperty(kAsWritten, true);
}

void showInScript(QWidget* root, const script::Converter& shown) {
    // The mark is set first, so a later showInScript on an outer window stops here.
    root->setProperty(kScriptRoot, true);
    convertTree(root, root, shown);
}

}  // namespace kelmora::platform
