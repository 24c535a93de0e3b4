// The 档案 window's design at 600 × 340 before scaling: the search field and
// the count on top, the list below it, a row of buttons at the bottom.
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>

#include "people/people_model.h"
#include "people/ui/people_form.h"
#include "platform/ui/fonts.h"

namespace kelmora::people {
namespace {

constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 25;

QPushButton* button(QWidget* parent, const QString& caption, int x, int y) {
    auto* b = new QPushButton(caption, parent);
    b->setAutoDefault(false);
    b->setGeometry(x, y, kButtonWidth, kButtonHeight);
    return b;
}

}  // namespace

void TfmPeople::createDesign() {
    setWindowTitle(QStringLiteral("档案"));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFont(platform::designFont(QStringLiteral("MS Sans Serif"), 13));
    resize(600, 340);

    lbSearch = new QLabel(QStringLiteral("查找："), this);
    lbSearch->setGeometry(10, 12, 40, 16);
    e_Search = new QLineEdit(this);
    e_Search->setGeometry(50, 8, 200, 24);
    e_Search->setPlaceholderText(QStringLiteral("输入姓名"));
    e_Search->setClearButtonEnabled(true);
    e_Search->setFont(platform::designFont(QStringLiteral("宋体"), 13));
    lbCount = new QLabel(this);
    lbCount->setGeometry(270, 12, 320, 16);
    lbCount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    lvPeople = new QTreeView(this);
    lvPeople->setGeometry(10, 40, 580, 250);
    // A size smaller than the fields, so both calendars of a birth fit.
    lvPeople->setFont(platform::designFont(QStringLiteral("宋体"), 12));
    lvPeople->setRootIsDecorated(false);
    lvPeople->setItemsExpandable(false);
    // One row height for all, so a long list is laid out without measuring.
    lvPeople->setUniformRowHeights(true);
    lvPeople->setAlternatingRowColors(true);
    lvPeople->setSelectionMode(QAbstractItemView::SingleSelection);
    lvPeople->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvPeople->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvPeople->setTextElideMode(Qt::ElideRight);
    lvPeople->setModel(model_);
    QHeaderView* header = lvPeople->header();
    header->setSectionsMovable(false);
    header->setStretchLastSection(true);
    header->setSortIndicator(-1, Qt::AscendingOrder);
    lvPeople->setSortingEnabled(true);

    const int y = 304;
    bnOpen = button(this, QStringLiteral("打开"), 10, y);
    bnNote = button(this, QStringLiteral("备注"), 93, y);
    bnDelete = button(this, QStringLiteral("删除"), 176, y);
    bnImport = button(this, QStringLiteral("导入"), 276, y);
    bnExport = button(this, QStringLiteral("导出"), 359, y);
    bnClose = button(this, QStringLiteral("返回"), 515, y);
    bnOpen->setDefault(true);
}

}  // namespace kelmora::people
