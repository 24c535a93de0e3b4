// The result window: one calculated reading — the person's data in a header
// panel, the reading on five tabs, and the buttons "预览" and "返回". It owns
// everything the chart composition and the reading produce for it.
#pragma once

#include <QIcon>
#include <QList>
#include <QWidget>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "chart/chart_data.h"
#include "chart/result_settings.h"
#include "zelt/zelt.h"

class QAction;
class QFrame;
class QLabel;
class QTabWidget;
class QTextEdit;
class QToolButton;

namespace kelmora::platform {
class ResourceModule;
}

namespace kelmora::chart {

using StringList = std::vector<std::string>;  // GBK texts

class TfmResult : public QWidget {
    Q_OBJECT
  public:
    /// Reads the section "Result" of the settings store at registry.
    TfmResult(QWidget* owner, const std::filesystem::path& registry);
    ~TfmResult() override;

    // Components, by their design names.
    QFrame* Panel2 = nullptr;
    QFrame* Bevel1 = nullptr;
    QLabel* lbName = nullptr;
    QLabel* lbSex = nullptr;
    QLabel* lbStar = nullptr;
    QLabel* lbAnimal = nullptr;
    QLabel* lbWeigh = nullptr;
    QLabel* lbSolar = nullptr;
    QLabel* lbLunar = nullptr;
    QLabel* lbYearSymb = nullptr;
    QLabel* lbMonthSymb = nullptr;
    QLabel* lbDateSymb = nullptr;
    QLabel* lbHourSymb = nullptr;
    QToolButton* sbPrint = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QAction* Print = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QList<QIcon> ImageList1;  ///< the five 24 × 24 tab images, in tab order
    QTextEdit* VornRich = nullptr;
    QTextEdit* LoveRich = nullptr;
    QTextEdit* PowerRich = nullptr;
    QTextEdit* LuckRich = nullptr;
    QTextEdit* MapRich = nullptr;

    // Members, in the order of the design.
    int FRowPerPage = 30;
    int FWordPerRow = 42;
    int FVornMaxRow = 24;
    int FVornMinRow = 2;
    int FLoveMaxRow = 24;
    int FLoveMinRow = 2;
    int FPowerMaxRow = 24;
    int FPowerMinRow = 2;
    int FLuckMaxRow = 24;
    int FLuckMinRow = 2;
    int FDispMap = 0;
    int FVornStart = 1;
    int FVornEnd = 1;
    int FLoveStart = 1;
    int FLoveEnd = 1;
    int FPowerStart = 1;
    int FPowerEnd = 1;
    int FLuckStart = 1;
    int FLuckEnd = 1;
    bool FShowMap = false;
    std::unique_ptr<StringList> FMapLines;
    const platform::ResourceModule* FResLib = nullptr;  ///< borrowed from the main window
    std::unique_ptr<StringList> FVornRaw;
    std::unique_ptr<StringList> FLoveRaw;
    std::unique_ptr<StringList> FPowerRaw;
    std::unique_ptr<StringList> FLuckThisRaw;
    std::unique_ptr<StringList> FLuckNextRaw;
    std::unique_ptr<StringList> FHeaderLines;
    std::unique_ptr<StringList> FVornLines;
    std::unique_ptr<StringList> FLoveLines;
    std::unique_ptr<StringList> FPowerLines;
    std::unique_ptr<StringList> FLuckThisLines;
    std::unique_ptr<StringList> FLuckNextLines;
    std::string FVerse;
    int FVornRows = 0;
    int FLoveRows = 0;
    int FPowerRows = 0;
    int FLuckThisRows = 0;
    int FLuckNextRows = 0;
    int FTotalRows = 0;
    std::unique_ptr<ChartData> FData;

    /// The settings as read, in one value for the reading and the page.
    ResultSettings settings() const;

    void ComposeChart(const ChartInfo& info);
    void ComposeHeader();
    void BuildReading();

  public slots:
    void SpeedButton1Click();
    void PrintExecute();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void createDesign();
    void FormCreate();
    void FormDestroy();
};

}  // namespace kelmora::chart
