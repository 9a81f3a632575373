#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QSerialPort>
#include <functional>
#include <optional>

#include "platform/apd_exception.h"
#include "platform/com_ports.h"
#include "platform/ring.h"
#include "platform/serial_log.h"
#include "platform/serial_trace.h"

enum TTraceLogState { tlOff, tlOn, tlDump };
enum TSWFlowOptions { swfNone, swfReceive, swfTransmit, swfBoth };
enum THWFlowOption { hwfUseDTR = 1, hwfUseRTS = 2, hwfRequireDSR = 4, hwfRequireCTS = 8 };
using THWFlowOptions = int; // or-ed THWFlowOption

// The serial-port component: one port, "COM" ComNumber, opened only on
// request at Baud, 8 data bits, no parity, 1 stop bit. It lives on the UI
// thread and hears the tty through the event loop.
//
// What arrives goes into its own 8192-byte input buffer, taken byte by byte
// in arrival order with CharReady and GetChar; what does not fit stays in
// the tty. With software flow on the receive side it sends XOFF when 6144
// bytes wait and XON once they fall to 2048. PutString queues up to 1024
// bytes and returns at once; OutBuffUsed falls to 0 once the tty took them.
//
// The device is opened in exclusive mode (TIOCEXCL) under the lock file of
// its own name, links resolved (platform/port_lock): a live holder's lock
// refuses it and names the holder, a stale one is taken over or passed by.
//
// Every I/O operation throws EAPDException (French text naming the port)
// when the port is not open. A port that vanishes (device unplugged, the
// other end hung up) is closed by the component: PortClose is emitted once
// and every later operation throws until the port is opened again.
//
// The trace (last 256000 bytes each way) and the log (last 256000 events)
// are written to "kovalt.TRC" and "kovalt.LOG" in the current folder when
// set to tlDump, and only if they were recording.
class TApdComPort : public QObject
{
    Q_OBJECT
public:
    static constexpr int kInBufferSize = 8192;
    static constexpr int kOutBufferSize = 1024;
    static constexpr int kBufferFull = 6144;
    static constexpr int kBufferResume = 2048;

    explicit TApdComPort(QObject* parent = nullptr);
    ~TApdComPort() override;

    int ComNumber() const { return comNumber_; }
    void SetComNumber(int n) { comNumber_ = n; } // counts from the next Open
    // The devices the port numbers stand for: the process's table until the
    // run gives the component one of its own (counts from the next Open).
    const TComPortTable& Ports() const { return ports_ ? *ports_ : ProcessComPorts(); }
    void SetPorts(TComPortTable ports) { ports_ = std::move(ports); }
    qint32 Baud() const { return baud_; }
    void SetBaud(qint32 baud);
    TSWFlowOptions SWFlowOptions() const { return swFlow_; }
    void SetSWFlowOptions(TSWFlowOptions o);
    THWFlowOptions HWFlowOptions() const { return hwFlow_; }
    void SetHWFlowOptions(THWFlowOptions o);

    bool Open() const;
    // true: opens the device of Ports().DevicePath(ComNumber()), throws when it
    // cannot, with the cause when this user may not open it or another
    // program holds it. false: closes and emits PortClose; nothing when closed.
    void SetOpen(bool open);

    TTraceLogState Tracing() const { return trace_.Recording() ? tlOn : tlOff; }
    void SetTracing(TTraceLogState s);
    TTraceLogState Logging() const { return log_.Recording() ? tlOn : tlOff; }
    void SetLogging(TTraceLogState s);

    void PutString(const QByteArray& s); // throws too when s does not fit the output buffer
    bool CharReady();                    // looks at the tty first when nothing waits
    char GetChar();                      // throws when nothing waits
    void FlushInBuffer();                // ours and what the tty holds now
    int OutBuffUsed() const;
    int InBuffUsed() const { return static_cast<int>(in_.Size()); }
    void
    ProcessCommunications(); // hands queued output to the tty and takes its input, without waiting

    // The line's traffic: a count that every string sent, every chunk taken
    // from the tty and every opening moves on, and the milliseconds since
    // it last moved. What came in is counted once taken, so the time is
    // never longer than the line's true silence.
    quint64 Trafic() const { return trafic_; }
    qint64 MsDepuisTrafic() const { return dernierTrafic_.elapsed(); }

    // "Data available": called from the event loop after bytes arrived, with
    // the count waiting, never while a call of it is running; bytes that come
    // meanwhile give one more call after it returns. The handler takes the
    // bytes with GetChar; it must not destroy the port. An EAPDException it
    // lets out is logged and dropped.
    std::function<void(TApdComPort& port, quint16 count)> OnTriggerAvail;

signals:
    void PortClose();

private:
    QString PortName() const;
    [[noreturn]] void Fail(const QString& why, TCauseEchec cause = ceAutre);
    void Log(const QString& event) { log_.Add(event); }

    void OpenPort();
    QString DeviceToOpen(const QString& path);
    void ShutPort();
    void Lose();
    void CheckUsable();
    void OnError(QSerialPort::SerialPortError error);

    bool ReceiveFlow() const { return swFlow_ == swfReceive || swFlow_ == swfBoth; }
    void ApplyFlow();
    void HoldSender();
    void ReleaseSender();

    void Pull();
    void PollTty();
    void Trafique();
    void ScheduleTrigger();
    void FireTrigger();

    QSerialPort port_;
    int comNumber_ = 1;
    std::optional<TComPortTable> ports_;
    qint32 baud_ = 9600;
    TSWFlowOptions swFlow_ = swfBoth;
    THWFlowOptions hwFlow_ = 0;

    TRing<char> in_{kInBufferSize};
    bool holding_ = false; // we sent XOFF and owe the sender an XON
    bool lost_ = false;
    bool closing_ = false;
    bool triggerPosted_ = false;
    bool inTrigger_ = false;
    bool retrigger_ = false;
    quint64 trafic_ = 0;
    QElapsedTimer dernierTrafic_;

    TSerialTrace trace_;
    TSerialLog log_;
};
