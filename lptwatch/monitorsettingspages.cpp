/*
 * Builds the Config, Config2 and About pages of the window's stacked widget and keeps their
 * controls and the window's fields in step with parport.ini. Each control's signal goes through
 * runGuarded into a handler that updates the colour, connector or sampling state and redraws the
 * picture. ReadSettings loads every key into the controls and fields, falling back to a default
 * where a key is missing or not a number. WriteSettings gathers the same keys back from the fields
 * and controls and hands them to ParportIni::save in one write. The small "<", ">" and "?" buttons
 * move between pages by their object names.
 */
#include "lptwatch/monitorwindow.h"
#include "lptwatch/clickpanel.h"
#include "lptwatch/colordrop.h"
#include "lptwatch/lptplatform.h"
#include "lptwatch/parportini.h"
#include "lptwatch/pinshape.h"
#include "lptwatch/portaccess.h"
#include "lptwatch/urllabel.h"
#include "lptwatch/valuetext.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <algorithm>

// The settings pages (connector, colours, window, sampling), the about page
// and parport.ini, which keeps the settings between runs.

namespace {

// Each text's position is the index stored as SampleRate in parport.ini, so inserting or
// reordering texts changes what a saved index means.
const char* const kRateTexts[] = {
    "As fast as possible", "0.05 seconds", "0.1 seconds", "0.5 seconds", "1 second",
    "2 seconds", "5 seconds", "10 seconds", "30 seconds", "60 seconds",
};

// Drop-down lists are drawn 22 pixels high; less cuts their frame and text.
constexpr int kDropHeight = 22;

} // namespace

// Labels sit at x 4 and lists at x 64, in rows 24 pixels apart. The colour lists start with the
// same defaults ReadSettings uses for missing keys, and ReadSettings overwrites them.
void MonitorWindow::buildConfigPage(QWidget* page) {
    auto addLabel = [page](const QString& text, int top) {
        auto* label = new QLabel(text, page);
        label->setGeometry(4, top, 58, 20);
    };
    addLabel(QStringLiteral("Connector"), 4);
    ConType = new QComboBox(page);
    ConType->setObjectName(QStringLiteral("ConType"));
    // Index 0 is female and 1 is male; this index is what WriteSettings stores as Connector.
    ConType->addItems({QStringLiteral("female"), QStringLiteral("male")});
    ConType->setToolTip(QStringLiteral("Sets connector pin orientation"));
    ConType->setGeometry(64, 4, 125, kDropHeight);
    // Only a real change of the item turns the picture over: choosing the
    // item already shown must not leave the picture in the other view.
    connect(ConType, &QComboBox::currentIndexChanged, this,
            [this] { runGuarded([this] { ConTypeChange(); }); });

    addLabel(QStringLiteral("High color"), 28);
    HighColorBox = new ColorDrop(page);
    HighColorBox->setObjectName(QStringLiteral("HighColorBox"));
    HighColorBox->setToolTip(QStringLiteral("Sets the color for a logic \"1\""));
    HighColorBox->setGeometry(64, 28, 125, kDropHeight);
    HighColorBox->setSelectedColor(0x0000FF);
    connect(HighColorBox, &ColorDrop::OnChange, this, [this] { runGuarded([this] { HighColorBoxChange(); }); });

    addLabel(QStringLiteral("Low color"), 52);
    LowColorBox = new ColorDrop(page);
    LowColorBox->setObjectName(QStringLiteral("LowColorBox"));
    LowColorBox->setToolTip(QStringLiteral("Sets the color for a logic \"0\""));
    LowColorBox->setGeometry(64, 52, 125, kDropHeight);
    LowColorBox->setSelectedColor(0x00FF00);
    connect(LowColorBox, &ColorDrop::OnChange, this, [this] { runGuarded([this] { LowColorBoxChange(); }); });

    // Slot 2 goes back to Main and slot 3 goes on to Config2.
    SpeedButton[2] = makeSpeedButton(page, QStringLiteral("SpeedButton2"), QStringLiteral("<"),
                                     QStringLiteral("Go back"), 4, 80);
    SpeedButton[3] = makeSpeedButton(page, QStringLiteral("SpeedButton3"), QStringLiteral(">"),
                                     QStringLiteral("Click for more settings"), 165, 80);
    connect(SpeedButton[2], &QToolButton::clicked, this, [this] { setActivePage(QStringLiteral("Main")); });
    connect(SpeedButton[3], &QToolButton::clicked, this, [this] { setActivePage(QStringLiteral("Config2")); });
}

void MonitorWindow::buildConfig2Page(QWidget* page) {
    OnTop = new QCheckBox(QStringLiteral("Always on top"), page);
    OnTop->setObjectName(QStringLiteral("OnTop"));
    OnTop->setToolTip(QStringLiteral("Permits window to always be visible"));
    OnTop->setGeometry(4, 2, 185, 18);
    // toggled also fires when setChecked changes the state, so ReadSettings runs this handler and
    // the two below whenever a stored value is checked.
    connect(OnTop, &QCheckBox::toggled, this, [this] { runGuarded([this] { OnTopClick(); }); });

    DisableCon = new QCheckBox(QStringLiteral("Disable connector"), page);
    DisableCon->setObjectName(QStringLiteral("DisableCon"));
    DisableCon->setToolTip(QStringLiteral("Disables graphical information"));
    DisableCon->setGeometry(4, 20, 185, 18);
    connect(DisableCon, &QCheckBox::toggled, this, [this] { runGuarded([this] { DisableConClick(); }); });

    auto* rateLabel = new QLabel(QStringLiteral("Sample rate"), page);
    // As wide as its text in the font in use; the list starts after it.
    rateLabel->setGeometry(4, 40, std::max(58, rateLabel->sizeHint().width()), 20);
    // geometry().right() is left + width - 1. A 70-pixel label gives right 73, so the list starts
    // at 75 and is 114 wide; a 58-pixel label gives 61 + 2 = 63, which is raised to 64.
    const int rateLeft = std::max(64, rateLabel->geometry().right() + 2);
    SampleRate = new QComboBox(page);
    SampleRate->setObjectName(QStringLiteral("SampleRate"));
    for (const char* text : kRateTexts)
        SampleRate->addItem(QLatin1String(text));
    SampleRate->setGeometry(rateLeft, 40, 189 - rateLeft, kDropHeight);
    // activated fires only on a user's choice, not on setCurrentIndex, so ReadSettings calls
    // SampleRateChange itself after restoring the index.
    connect(SampleRate, &QComboBox::activated, this, [this] { runGuarded([this] { SampleRateChange(); }); });

    SampleBlink = new QCheckBox(QStringLiteral("Blink on sample"), page);
    SampleBlink->setObjectName(QStringLiteral("SampleBlink"));
    SampleBlink->setGeometry(4, 62, 185, 18);
    connect(SampleBlink, &QCheckBox::toggled, this, [this] { runGuarded([this] { SampleBlinkClick(); }); });

    SpeedButton[6] = makeSpeedButton(page, QStringLiteral("SpeedButton6"), QStringLiteral("<"),
                                     QStringLiteral("Go back"), 4, 82);
    SpeedButton[4] = makeSpeedButton(page, QStringLiteral("SpeedButton4"), QStringLiteral("?"),
                                     QStringLiteral("Click for about information"), 165, 82);
    connect(SpeedButton[6], &QToolButton::clicked, this, [this] { setActivePage(QStringLiteral("Config")); });
    connect(SpeedButton[4], &QToolButton::clicked, this, [this] { setActivePage(QStringLiteral("About")); });
}

void MonitorWindow::buildAboutPage(QWidget* page) {
    auto* title = new QLabel(QStringLiteral("LptWatch"), page);
    QFont large = title->font();
    large.setPixelSize(16);
    large.setBold(true);
    title->setFont(large);
    title->setGeometry(4, 2, 120, 20);
    auto* version = new QLabel(QStringLiteral("Version 1.4.2"), page);
    version->setGeometry(124, 6, 66, 14);

    // Both links stay on this machine: the settings file and its folder.
    UrlLabel1 = new UrlLabel(page);
    UrlLabel1->setObjectName(QStringLiteral("UrlLabel1"));
    UrlLabel1->setText(QStringLiteral("Settings: parport.ini"));
    // The first link opens the settings file as a file URL. The second shows its folder in native
    // separators, and its tooltip repeats the text because 185 pixels can cut a long path.
    UrlLabel1->setURL(QUrl::fromLocalFile(ParportIni::path()).toString());
    UrlLabel1->setGeometry(4, 24, 185, 14);
    UrlLabel2 = new UrlLabel(page);
    UrlLabel2->setObjectName(QStringLiteral("UrlLabel2"));
    UrlLabel2->setText(QDir::toNativeSeparators(QFileInfo(ParportIni::path()).absolutePath()));
    UrlLabel2->setToolTip(UrlLabel2->text());
    UrlLabel2->setGeometry(4, 40, 185, 14);

    // Left empty here; ShowPortBackend fills it once FormCreate has chosen BasePort.
    BackendLabel = new QLabel(page);
    BackendLabel->setObjectName(QStringLiteral("BackendLabel"));
    BackendLabel->setGeometry(4, 58, 185, 18);

    SpeedButton[5] = makeSpeedButton(page, QStringLiteral("SpeedButton5"), QStringLiteral("<"),
                                     QStringLiteral("Go back"), 4, 82);
    connect(SpeedButton[5], &QToolButton::clicked, this, [this] { setActivePage(QStringLiteral("Config2")); });
}

// A BasePort of 0 means no port answered the search. Otherwise the label names the backend that
// PortBackendName reports, and "virtual" is spelled out as simulated.
void MonitorWindow::ShowPortBackend() {
    if (BasePort == 0) {
        BackendLabel->setText(QStringLiteral("No parallel port answers."));
        return;
    }
    const QString backend = QString::fromStdString(PortBackendName(BasePort));
    BackendLabel->setText(backend == QLatin1String("virtual")
                              ? QStringLiteral("Port %1: virtual (simulated)").arg(AddressText(BasePort))
                              : QStringLiteral("Port %1: %2").arg(AddressText(BasePort), backend));
}

void MonitorWindow::ReadSettings() {
    const ParportIni ini;
    HighColorBox->setSelectedColor(uint32_t(ini.readInteger(QStringLiteral("HighColor"), 0x0000FF)));
    LowColorBox->setSelectedColor(uint32_t(ini.readInteger(QStringLiteral("LowColor"), 0x00FF00)));
    // The fields take the boxes' values rather than the ini numbers, so the field and the box
    // shown always agree before the grounds are painted.
    HighColor = HighColorBox->SelectedColor();
    LowColor = LowColorBox->SelectedColor();
    PaintGroundPins();
    // With no saved position, the window opens at 298, 174.
    move(ini.readInteger(QStringLiteral("Left"), 298), ini.readInteger(QStringLiteral("Top"), 174));
    // FormCreate compares this with the ports it finds to choose PortIndex; 0 matches no port.
    RememberedPort = ini.readInteger(QStringLiteral("Port"), 0);
    // Only "male" (1) turns the picture over (the item change mirrors it);
    // anything else is the female view, the default.
    ConType->setCurrentIndex(ini.readInteger(QStringLiteral("Connector"), 0) == 1 ? 1 : 0);
    // An index outside the list falls back to the default rate.
    int rate = ini.readInteger(QStringLiteral("SampleRate"), 0);
    // There are ten texts, so only 0 to 9 are kept; a stored 10 or -1 becomes 0.
    if (rate < 0 || rate >= SampleRate->count())
        rate = 0;
    SampleRate->setCurrentIndex(rate);
    SampleRateChange();
    // Only bits 0 to 2 are shown, one per register row. For example, Beeps=5 sets bits 0 and 2,
    // giving "Yes", "No", "Yes".
    BeepMask = uint8_t(ini.readInteger(QStringLiteral("Beeps"), 0) & 0xFF);
    for (int k = 0; k < 3; ++k)
        BeepPanel[k]->setCaption(BeepMask & (1 << k) ? QStringLiteral("Yes") : QStringLiteral("No"));
    OnTop->setChecked(ini.readBool(QStringLiteral("OnTop"), false));
    DisableCon->setChecked(ini.readBool(QStringLiteral("DisableCon"), false));
    SampleBlink->setChecked(ini.readBool(QStringLiteral("SampleBlink"), false));
    // This is set directly because toggled does not fire when the stored value is unchecked, as
    // the box already is.
    Burst->setVisible(SampleBlink->isChecked());
}

// Writes BasePort as Port, so a run in which no port answered stores 0. Colours are stored as ints
// of their 24-bit values.
void MonitorWindow::WriteSettings() {
    const QPoint place = pos();
    const ParportIni::Entries entries = {
        {QStringLiteral("HighColor"), int(HighColor)},
        {QStringLiteral("LowColor"), int(LowColor)},
        {QStringLiteral("Left"), place.x()},
        {QStringLiteral("Top"), place.y()},
        {QStringLiteral("Port"), BasePort},
        {QStringLiteral("Connector"), ConType->currentIndex()},
        {QStringLiteral("SampleRate"), SampleRate->currentIndex()},
        {QStringLiteral("Beeps"), BeepMask},
        {QStringLiteral("OnTop"), OnTop->isChecked() ? 1 : 0},
        {QStringLiteral("DisableCon"), DisableCon->isChecked() ? 1 : 0},
        {QStringLiteral("SampleBlink"), SampleBlink->isChecked() ? 1 : 0},
    };
    // On failure save shows a message only when its text differs from the last one reported, so a
    // repeat of the same failure is not shown twice.
    ParportIni::save(entries);
}

void MonitorWindow::ConTypeChange() { MirrorConnector(); }

void MonitorWindow::HighColorBoxChange() {
    // ResetPortView follows so that the next sample redraws the rows and pins in the new colour.
    HighColor = HighColorBox->SelectedColor();
    ResetPortView();
}

void MonitorWindow::LowColorBoxChange() {
    LowColor = LowColorBox->SelectedColor();
    // A disabled picture stays all grey; enabling it paints the grounds.
    if (!ConnectorDisabled)
        PaintGroundPins();
    ResetPortView();
}

void MonitorWindow::OnTopClick() {
    const bool wasVisible = isVisible();
    const QPoint place = pos();
    // Changing a window flag hides a visible window in Qt, so the position is taken first and the
    // window is moved back and shown again.
    setWindowFlag(Qt::WindowStaysOnTopHint, OnTop->isChecked());
    if (wasVisible) {
        move(place);
        show();
    }
}

void MonitorWindow::DisableConClick() {
    if (DisableCon->isChecked())
        DisableConnector();
    else
        EnableConnector();
}

void MonitorWindow::SampleBlinkClick() {
    // While it is shown, the burst is painted in the low colour as it stands at the moment of the
    // click.
    Burst->setVisible(SampleBlink->isChecked());
    if (SampleBlink->isChecked())
        Burst->setBrushColor(LowColor);
}

