#pragma once
#include <QWidget>
#include <cstdint>

class ClickPanel;
class PinShape;
class ColorDrop;
class UrlLabel;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QStackedWidget;
class QTimer;
class QToolButton;

// The monitor window "LptWatch": the register table of the chosen parallel
// port, sampled on a timer or whenever the program is idle
// (monitorregistertable.cpp), its in-place value editor and popup commands
// (monitoreditors.cpp), the 25-pin connector picture (monitorconnector.cpp),
// the settings pages and parport.ini (monitorsettingspages.cpp).
class MonitorWindow : public QWidget {
    Q_OBJECT
public:
    explicit MonitorWindow(QWidget* parent = nullptr);
    ~MonitorWindow() override;

    // Rows of the register table; the connector picture sits below them.
    static constexpr int RowHeight = 19;
    static constexpr int TableHeight = 4 * RowHeight;
    // The window without the port-state line: the table and the connector.
    static constexpr int WindowHeight = 108;

    // What the window shows, for its callers and tests; each is changed only
    // through the window's own handlers.
    uint16_t basePort() const { return BasePort; }   // 0 = no port answers
    uint16_t port(int index) const { return Ports[index]; }
    int portIndex() const { return PortIndex; }
    uint8_t beepMask() const { return BeepMask; }
    uint32_t highColor() const { return HighColor; }
    uint32_t lowColor() const { return LowColor; }
    bool connectorDisabled() const { return ConnectorDisabled; }

    // Controls.
    QStackedWidget* Notebook1 = nullptr;
    ClickPanel* Panel1 = nullptr;      // "Port"
    ClickPanel* Panel2 = nullptr;      // "Dec"
    ClickPanel* Panel3 = nullptr;      // "Hex"
    ClickPanel* Panel4 = nullptr;      // "Binary"
    ClickPanel* Panel5 = nullptr;      // "Beep"
    ClickPanel* PortLabel[3] = {};     // Port1Label .. Port3Label
    ClickPanel* DecPanel[3] = {};      // Port1Dec ..
    ClickPanel* HexPanel[3] = {};      // Port1Hex ..
    ClickPanel* BinPanel[3] = {};      // Port1Bin ..
    ClickPanel* BeepPanel[3] = {};     // Panel10, Panel15, Panel20
    QLineEdit* Edit1 = nullptr;
    QTimer* Timer1 = nullptr;
    QTimer* Timer2 = nullptr;
    QTimer* IdleTimer = nullptr;       // the application's idle event
    QMenu* PopupMenu1 = nullptr;
    QMenu* PopupMenu2 = nullptr;
    QMenu* PopupMenu3 = nullptr;
    QWidget* Panel6 = nullptr;         // the connector picture
    PinShape* Burst = nullptr;
    QToolButton* SpeedButton[7] = {};  // 1 .. 6 used
    QComboBox* ConType = nullptr;
    ColorDrop* HighColorBox = nullptr;
    ColorDrop* LowColorBox = nullptr;
    QCheckBox* OnTop = nullptr;
    QCheckBox* DisableCon = nullptr;
    QComboBox* SampleRate = nullptr;
    QCheckBox* SampleBlink = nullptr;
    UrlLabel* UrlLabel1 = nullptr;
    UrlLabel* UrlLabel2 = nullptr;
    QLabel* BackendLabel = nullptr;
    QLabel* PortState = nullptr;       // Main page: simulated, or held by another program

    // The 25 pin shapes by name ("D0", "STB", "Gnd1" ...).
    PinShape* pin(const QString& name) const;
    QString ActivePage() const;
    void setActivePage(const QString& page);

    // Handlers.
    void Port1LabelClick();
    void Port1DecClick(ClickPanel* panel);
    bool Edit1KeyPress(int key);       // true when the key was consumed
    void Panel10Click(ClickPanel* panel);
    void Panel5Click();
    void Timer1Timer();
    void Timer2Timer();
    void IdleSample();
    void FormDeactivate();
    void Deactivate();
    void Bitsetter1Click();
    void Invertall1Click();
    void ClearAll1Click();
    void SetAll1Click();
    void PortMenuItemClick(QAction* item);
    void SampleRateChange();
    void ConTypeChange();
    void HighColorBoxChange();
    void LowColorBoxChange();
    void OnTopClick();
    void DisableConClick();
    void SampleBlinkClick();
    void D6MouseDown(PinShape* shape);

    // Routines.
    void SamplePorts();
    uint16_t FindPort(int n);

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static QToolButton* makeSpeedButton(QWidget* parent, const QString& name, const QString& text,
                                        const QString& hint, int left, int top);
    void FormCreate();
    void ResetPortView();
    void PaintDataPins();
    void PaintStatusPins();
    void PaintControlPins();
    void PaintGroundPins();
    void EnableConnector();
    void DisableConnector();
    void MirrorConnector();
    void buildMainPage(QWidget* page);
    void buildConnector(QWidget* page);
    void buildConfigPage(QWidget* page);
    void buildConfig2Page(QWidget* page);
    void buildAboutPage(QWidget* page);
    void ReadSettings();
    void WriteSettings();
    void FillPortMenu();
    void ShowPortBackend();
    // seen: the last sample could look at the port.
    void ShowPortState(bool seen);
    void PaintPins(int registerOffset, uint8_t value, bool known);
    void ShowRegister(int row, uint8_t value, bool known);
    void PaintPin(PinShape* shape, bool high);
    void WriteRegister(int row, uint8_t value);
    void HideEditor();
    void connectPanel(ClickPanel* panel, QMenu* menu);

    // The chosen port and the three found at start-up.
    uint16_t BasePort = 0;
    uint16_t Ports[3] = {0, 0, 0};
    uint8_t PortIndex = 0;
    int RememberedPort = 0;            // ini key Port
    // The last values shown, so only changes are redrawn (and beep); a
    // register whose value could not be seen is shown as unknown.
    uint8_t LastData = 0, LastStatus = 0, LastControl = 0;
    uint8_t LastKnown = 0;   // bit k: register k was known in the last sample
    bool RedrawAll = false;  // after a port or colour change: the next sample seen redraws every row
    uint8_t BeepMask = 0;
    // The connector picture's colours and whether it is drawn at all.
    uint32_t HighColor = 0x0000FF, LowColor = 0x00FF00;
    bool ConnectorDisabled = false;
    // The register row a popup menu was opened on, and the cell being edited.
    int PopupRow = 0;
    ClickPanel* EditPanel = nullptr;
};
