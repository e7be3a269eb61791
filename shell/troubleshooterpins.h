#pragma once
#include <QColor>
#include <QWidget>
#include <array>
#include <cstdint>

// Where the troubleshooter reads the level of one connector pin: a bit of
// the data (offset 0), status (1) or control (2) register. The port hardware
// inverts pins 1, 14, 17 and 11, so for them a 0 bit is +5 V.
struct PinSource {
    int pin;
    int registerOffset;
    uint8_t bit;
    bool inverted;
};

// The pins the connector picture colours, in the order they are refreshed:
// 2-9, 1, 14, 16, 17, 10, 11, 12, 13, 15. Pins 18-25 are ground.
const std::array<PinSource, 17>& displayedPins();
bool pinAtFiveVolts(const PinSource& source, int16_t bitValue);

QColor fiveVoltColour();   // red
QColor zeroVoltColour();   // green
QColor unreadPinColour();  // white: before the first test, and ground pins

// One solid circle of the connector picture.
class PinShape : public QWidget {
    Q_OBJECT
public:
    explicit PinShape(QWidget* parent = nullptr);
    QColor FillColor() const { return fill_; }
    // Sets the colour and repaints at once, so the level shows while the
    // pulse loop is busy waiting.
    void setFillColor(const QColor& colour);
    QSize sizeHint() const override { return {18, 18}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor fill_;
};
