/*
 * Tests the monitor's connector picture. Pin colours follow line levels, with inverted register
 * bits accounted for. A click flips only output bits, and a disabled connector turns grey and
 * ignores clicks. The layout switches between the design picture (index 0) and male (index 1), the
 * ini's Connector value picks the start layout, and new colours reach the pins. kRed marks a high
 * line, kLime a low one and kGrey a disabled connector in these expectations.
 */
#include "lptwatch/colordrop.h"
#include "lptwatch/pinshape.h"
#include "tests/lptwatch/lptfixture.h"
#include <QCheckBox>
#include <QComboBox>
#include <map>

namespace {

const uint32_t kRed = 0x0000FF, kLime = 0x00FF00, kGrey = 0x808080;
const char* const kAllPins[] = {
    "SlctOut", "PaperOut", "Busy", "ACK", "D7", "D6", "D5", "D4", "D3", "D2", "D1", "D0", "STB",
    "Gnd1", "Gnd2", "Gnd3", "Gnd4", "Gnd5", "Gnd6", "Gnd7", "Gnd8", "SlctIn", "Init", "Err", "AFD",
};

// Collects the position of every pin so that a whole layout can be compared in one step.
std::map<QString, QPoint> places(const MonitorWindow& form) {
    std::map<QString, QPoint> result;
    for (const char* name : kAllPins)
        result[QString::fromLatin1(name)] = form.pin(QString::fromLatin1(name))->pos();
    return result;
}

} // namespace

TEST_F(LptWatchTest, PinsShowTheElectricalLevelOfTheirLines) {
    setReg(0x3BC, 0, 0x81);
    setReg(0x3BC, 1, 0x80);
    setReg(0x3BC, 2, 0x00);
    createWindows();
    // Control 00h: STB, AFD and SlctIn are inverted, so a 0 bit leaves them high, while Init stays
    // low. Status 80h: Busy's set bit shows low, so Busy is inverted.
    const std::map<QString, uint32_t> expected = {
        {"D7", kRed}, {"D0", kRed}, {"D6", kLime}, {"D1", kLime},
        {"STB", kRed}, {"AFD", kRed}, {"SlctIn", kRed}, {"Init", kLime},
        {"Busy", kLime}, {"ACK", kLime}, {"Gnd1", kLime}, {"Gnd8", kLime},
    };
    for (const auto& [name, colour] : expected)
        EXPECT_EQ(monitor->pin(name)->brushColor(), colour) << name.toStdString();
}

TEST_F(LptWatchTest, PinClicksFlipOutputBitsOnly) {
    setReg(0x3BC, 2, 0x04);
    createWindows();
    // 04h becomes 05h, so STB's bit is now 1, which is the line low.
    monitor->D6MouseDown(monitor->pin("STB"));
    EXPECT_EQ(reg(0x3BC, 2), 0x05);
    EXPECT_EQ(monitor->pin("STB")->brushColor(), kLime);   // bit 1 = line low
    monitor->D6MouseDown(monitor->pin("D7"));
    EXPECT_EQ(reg(0x3BC, 0), 0x80);
    // Err is a status input and Gnd3 a ground, so neither register changes.
    monitor->D6MouseDown(monitor->pin("Err"));
    monitor->D6MouseDown(monitor->pin("Gnd3"));
    EXPECT_EQ(reg(0x3BC, 0), 0x80);
    EXPECT_EQ(reg(0x3BC, 2), 0x05);
}

TEST_F(LptWatchTest, DisabledConnectorIsGreyIgnoresClicksAndShowsValuesWhenEnabledAgain) {
    createWindows();
    monitor->DisableCon->setChecked(true);
    for (const char* name : kAllPins)
        EXPECT_EQ(monitor->pin(name)->brushColor(), kGrey) << name;
    // While disabled, clicks and sampled values both leave the grey; enabling paints the current
    // 01h at once.
    monitor->D6MouseDown(monitor->pin("D0"));
    EXPECT_EQ(reg(0x3BC, 0), 0x00);
    setReg(0x3BC, 0, 0x01);
    monitor->SamplePorts();
    EXPECT_EQ(monitor->pin("D0")->brushColor(), kGrey);
    monitor->DisableCon->setChecked(false);
    EXPECT_EQ(monitor->pin("D0")->brushColor(), kRed);
    EXPECT_EQ(monitor->pin("Gnd1")->brushColor(), kLime);
}

// Index 0 is the design picture, with SlctOut at (4,4); male puts STB there. Choosing male again
// moves nothing, and going back restores every position exactly.
TEST_F(LptWatchTest, MaleThenFemaleGivesTheDesignPictureBack) {
    createWindows();
    const auto design = places(*monitor);
    EXPECT_EQ(design.at("SlctOut"), QPoint(4, 4));
    monitor->ConType->setCurrentIndex(1);
    EXPECT_EQ(monitor->pin("STB")->pos(), QPoint(4, 4));
    EXPECT_EQ(monitor->pin("AFD")->pos(), QPoint(12, 16));
    EXPECT_EQ(monitor->pin("D5")->pos(), QPoint(76, 4));
    emit monitor->ConType->activated(1);   // "male" chosen again: no change
    EXPECT_EQ(monitor->pin("STB")->pos(), QPoint(4, 4));
    monitor->ConType->setCurrentIndex(0);
    EXPECT_EQ(places(*monitor), design);
}

// Only the value 1 starts male; any other value, 7 here, starts index 0 with STB at (148,4).
TEST_F(LptWatchTest, ConnectorSettingStartsMaleOnlyForOne) {
    writeIni("[misc]\nConnector=1\n");
    createWindows();
    EXPECT_EQ(monitor->ConType->currentIndex(), 1);
    EXPECT_EQ(monitor->pin("STB")->pos(), QPoint(4, 4));
    destroyWindows();
    writeIni("[misc]\nConnector=7\n");
    createWindows();
    EXPECT_EQ(monitor->ConType->currentIndex(), 0);
    EXPECT_EQ(monitor->pin("STB")->pos(), QPoint(148, 4));
}

// Ground pins take the new low colour as soon as the box changes; data pins are repainted at the
// next SamplePorts.
TEST_F(LptWatchTest, NewColoursRepaintEveryPinAtTheNextSample) {
    setReg(0x3BC, 0, 0x01);
    createWindows();
    monitor->HighColorBox->setSelectedColor(0xFF0000);
    monitor->HighColorBoxChange();
    monitor->LowColorBox->setSelectedColor(0x000000);
    monitor->LowColorBoxChange();
    EXPECT_EQ(monitor->pin("Gnd5")->brushColor(), 0x000000u);
    monitor->SamplePorts();
    EXPECT_EQ(monitor->pin("D0")->brushColor(), 0xFF0000u);
    EXPECT_EQ(monitor->pin("D1")->brushColor(), 0x000000u);
}
