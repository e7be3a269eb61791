#pragma once
#include "platform/portio.h"
#include "platform/runtimeerror.h"
#include "platform/zeph/portstatus.h"
#include "tests/support/doubles.h"

// A port whose driver gives out at one chosen write (PortOut, ClrPortBit,
// SetPortBit or NotPortBit, counted together from 1): that call raises the
// library's "device unavailable" error and changes nothing, as a port
// unplugged or taken mid-step; every other call is recorded and done.
class FailingPort : public RecordingPort {
public:
    int failAtWrite = -1;
    // The writes made so far, the failed one included.
    int writes = 0;

    void PortOut(int16_t p, uint8_t value) override { failHere(); RecordingPort::PortOut(p, value); }
    void ClrPortBit(int16_t p, uint8_t bit) override { failHere(); RecordingPort::ClrPortBit(p, bit); }
    void SetPortBit(int16_t p, uint8_t bit) override { failHere(); RecordingPort::SetPortBit(p, bit); }
    void NotPortBit(int16_t p, uint8_t bit) override { failHere(); RecordingPort::NotPortBit(p, bit); }

private:
    void failHere() {
        if (++writes == failAtWrite)
            raiseError(zephstatus::DeviceUnavailableError, portUnavailableText(0x378, QStringLiteral("unplugged")));
    }
};
