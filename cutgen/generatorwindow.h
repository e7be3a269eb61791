#pragma once
#include "machine/formbase.h"
#include <cstdint>

class AsxToolbar;
class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

// What the wing and the foam generator window share: the profile rows, the
// chord boxes, the step and progress display, the toolbar, and the run of
// GenerateCutFile. The foam window is the wing window without the washout
// rows.
class GeneratorWindow : public FormBase {
    Q_OBJECT
public:
    struct Texts {
        const char* name;             // object name: "Form14", "Form1"
        const char* caption;
        const char* leftChordLabel;
        const char* rightChordLabel;
        const char* routineTag;
        bool washout;
    };

    // 1 = stop requested.
    int16_t stop_flag = 0;

    // Taken from the washout controls when a run starts (wing window only).
    QString LeftWashout;
    QString RightWashout;
    QString LeftWashoutAngle;
    QString RightWashoutAngle;

    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;          // left profile path
    QPushButton* Command2 = nullptr;     // left Browse
    QLabel* Label10 = nullptr;
    QCheckBox* left_check = nullptr;     // wing only
    QLabel* Label11 = nullptr;
    QLineEdit* left_amount = nullptr;    // wing only: degrees
    QLabel* Label13 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Text2 = nullptr;          // right profile path
    QPushButton* Command3 = nullptr;     // right Browse
    QLabel* Label16 = nullptr;
    QCheckBox* right_check = nullptr;    // wing only
    QLabel* Label15 = nullptr;
    QLineEdit* right_amount = nullptr;   // wing only: degrees
    QLabel* Label14 = nullptr;
    QLabel* Label8 = nullptr;
    QLineEdit* Text6 = nullptr;          // left tower chord, inches
    QLabel* Label3 = nullptr;
    QLabel* Label9 = nullptr;
    QLineEdit* Text7 = nullptr;          // right tower chord, inches
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLineEdit* Text5 = nullptr;          // segment number during a run
    QLabel* Label7 = nullptr;
    QLabel* Label6 = nullptr;            // number of segments
    QLabel* Label12 = nullptr;           // "Creating cut file"
    QProgressBar* ProgressBar1 = nullptr;
    AsxToolbar* asxToolbar1 = nullptr;

    bool hasWashout() const { return texts_.washout; }
    bool isGenerating() const { return running_; }
    QString routineTag() const { return QString::fromLatin1(texts_.routineTag); }

    // 1 Generate, 2 Reset, 3 Stop, 5 Add Delay Points, 7 Done. While a run
    // is in progress only Stop and Done act: a second run would work on the
    // same files, and the run's inputs are already taken.
    void asxToolbar1_ButtonClick(int index);
    void Command2_Click();
    void Command3_Click();
    void GenerateCutFile();
    void Reset();
    void AddDelayPoints();
    void Done();

    void Form_Activate() override;
    // Unloading during a run stops it.
    void Form_Unload() override;

protected:
    explicit GeneratorWindow(const Texts& texts);
    // The close box during a run stops it; the window unloads once the run
    // has put the working set back.
    void closeEvent(QCloseEvent* event) override;

private:
    friend class GeneratorRunView;
    void buildWashoutRow(bool left);
    QString browse();
    void showIdleDisplay();

    Texts texts_;
    bool running_ = false;
    bool unloadAfterRun_ = false;
};
