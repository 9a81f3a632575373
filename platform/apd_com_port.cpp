#include "platform/apd_com_port.h"

#include <utility>

#include "platform/apd_exception.h"
#include "platform/com_ports.h"
#include "platform/port_access.h"
#include "platform/port_lock.h"
#include "platform/tty_control.h"

namespace
{

const QString kTraceFile = QStringLiteral("kovalt.TRC");
const QString kLogFile = QStringLiteral("kovalt.LOG");

// Qt says "permission" both for a device this user may not open and for one
// another program holds (its lock file or exclusive mode); the device itself
// tells them apart.
TCauseEchec OpenCause(const QSerialPort& port, const QString& path)
{
    if (port.error() != QSerialPort::PermissionError) return ceAutre;
    switch (AccesPort(path)) {
    case apRefuse:
        return ceDroits;
    case apLibre: // only the lock file of another program stood in the way
    case apOccupe:
        return ceOccupe;
    case apAbsent:
        break;
    }
    return ceAutre;
}

QString OpenFailure(const QSerialPort& port, TCauseEchec cause)
{
    if (cause == ceDroits) return QStringLiteral("accès refusé");
    if (cause == ceOccupe) return QStringLiteral("port utilisé par un autre programme");
    if (port.error() == QSerialPort::DeviceNotFoundError)
        return QStringLiteral("périphérique absent");
    return port.errorString();
}

// Qt takes its lock under the name of the path it opens. A stale lock that
// another account left under the device's own name stays there for good
// (only that account may remove it): the device is then opened through
// "/." so that Qt's lock has a name of its own. The tty's exclusive mode
// keeps other programs out all the same.
QString PathPastStaleLock(const QString& device)
{
    const qsizetype slash = device.lastIndexOf(u'/');
    return slash < 0 ? device : device.left(slash) + QStringLiteral("/.") + device.mid(slash);
}

const char* FlowName(TSWFlowOptions o)
{
    switch (o) {
    case swfNone:
        return "aucun";
    case swfReceive:
        return "réception";
    case swfTransmit:
        return "émission";
    case swfBoth:
        return "XON/XOFF";
    }
    return "?";
}

} // namespace

TApdComPort::TApdComPort(QObject* parent) : QObject(parent)
{
    dernierTrafic_.start();
    connect(&port_, &QSerialPort::readyRead, this, &TApdComPort::Pull);
    connect(&port_, &QSerialPort::errorOccurred, this, &TApdComPort::OnError);
}

TApdComPort::~TApdComPort()
{
    // The port outlives our other members; nothing of it may reach them now.
    port_.disconnect(this);
    if (port_.isOpen()) ShutPort();
}

QString TApdComPort::PortName() const
{
    return Ports().Name(comNumber_);
}

void TApdComPort::Fail(const QString& why, TCauseEchec cause)
{
    Log(QStringLiteral("Erreur : ") + why);
    throw EAPDException(why.toStdString(), cause);
}

bool TApdComPort::Open() const
{
    return port_.isOpen() && !lost_;
}

void TApdComPort::SetOpen(bool open)
{
    if (open) {
        if (!port_.isOpen()) OpenPort();
        return;
    }
    lost_ = false;
    if (!port_.isOpen()) return;
    ReleaseSender();
    ShutPort();
    Log(QStringLiteral("Fermeture de ") + PortName());
    emit PortClose();
}

void TApdComPort::OpenPort()
{
    const QString path = Ports().DevicePath(comNumber_);
    if (path.isEmpty()) Fail(QStringLiteral("Voie série %1 inconnue").arg(PortName()));
    port_.setPortName(DeviceToOpen(path));
    port_.setBaudRate(baud_);
    port_.setDataBits(QSerialPort::Data8);
    port_.setParity(QSerialPort::NoParity);
    port_.setStopBits(QSerialPort::OneStop);
    if (!port_.open(QIODevice::ReadWrite)) {
        const TCauseEchec cause = OpenCause(port_, path);
        Fail(QStringLiteral("Ouverture impossible de %1 : %2")
                 .arg(Ports().Label(comNumber_), OpenFailure(port_, cause)),
             cause);
    }
    // Beyond our own buffer the bytes wait in the tty, whose flow control
    // then holds the sender, rather than in memory without bound.
    port_.setReadBufferSize(kInBufferSize);
    lost_ = holding_ = false;
    in_.Clear();
    Trafique();
    Log(QStringLiteral("Ouverture de %1 à %2 bauds").arg(Ports().Label(comNumber_)).arg(baud_));
    try {
        ApplyFlow();
    } catch (const EAPDException&) {
        ShutPort();
        throw;
    }
}

// The device behind path, opened under its own name so that its lock is the
// one every program checks, whatever link led to it. A live holder's lock
// refuses the port, naming it; a stale one is removed, or passed by when it
// cannot be.
QString TApdComPort::DeviceToOpen(const QString& path)
{
    const TVerrou lock = LitVerrou(path);
    const QString device = AppareilDe(path);
    switch (lock.etat) {
    case evLibre:
        break;
    case evTenu:
        Fail(QStringLiteral("Ouverture impossible de %1 : port utilisé par %2")
                 .arg(Ports().Label(comNumber_), TexteDetenteur(lock.detenteur)),
             ceOccupe);
    case evPerime:
        if (OteVerrouPerime(lock.fichier)) {
            Log(QStringLiteral("Verrou périmé %1 enlevé").arg(lock.fichier));
            break;
        }
        Log(QStringLiteral("Verrou périmé %1 laissé, d'un autre compte").arg(lock.fichier));
        return PathPastStaleLock(device);
    }
    return device;
}

void TApdComPort::ShutPort()
{
    closing_ = true; // closing a dead tty reports errors nobody needs
    port_.close();
    closing_ = false;
    in_.Clear();
    holding_ = false;
}

void TApdComPort::Lose()
{
    if (!port_.isOpen()) return;
    Log(QStringLiteral("Voie série %1 perdue").arg(PortName()));
    ShutPort();
    emit PortClose();
}

void TApdComPort::CheckUsable()
{
    if (lost_) {
        Lose();
        Fail(QStringLiteral("Voie série %1 perdue").arg(PortName()));
    }
    if (!port_.isOpen()) Fail(QStringLiteral("Voie série %1 fermée").arg(PortName()));
}

// Qt reports a hung-up tty as a read or write error, and an empty tty as a
// resource error now and then; only the tty itself says whether it is gone.
void TApdComPort::OnError(QSerialPort::SerialPortError error)
{
    if (error == QSerialPort::NoError || error == QSerialPort::TimeoutError || closing_) return;
    Log(QStringLiteral("Erreur sur %1 : %2").arg(PortName(), port_.errorString()));
    const bool lineError = error == QSerialPort::ResourceError || error == QSerialPort::ReadError ||
                           error == QSerialPort::WriteError;
    if (!lineError || lost_ || !port_.isOpen() || !TtyHungUp(port_.handle())) return;
    lost_ = true;
    // Closed from the event loop, outside the notifier that brought the news.
    QMetaObject::invokeMethod(this, &TApdComPort::Lose, Qt::QueuedConnection);
}

void TApdComPort::SetBaud(qint32 baud)
{
    baud_ = baud;
    if (!port_.isOpen()) return;
    if (!port_.setBaudRate(baud))
        Fail(QStringLiteral("Vitesse %1 refusée sur %2").arg(baud).arg(PortName()));
    Log(QStringLiteral("Vitesse %1 bauds").arg(baud));
}

void TApdComPort::SetSWFlowOptions(TSWFlowOptions o)
{
    swFlow_ = o;
    if (port_.isOpen()) ApplyFlow();
}

void TApdComPort::SetHWFlowOptions(THWFlowOptions o)
{
    hwFlow_ = o;
    if (port_.isOpen()) ApplyFlow();
}

void TApdComPort::ApplyFlow()
{
    if (hwFlow_ != 0)
        port_.setFlowControl(QSerialPort::HardwareControl);
    else if (swFlow_ == swfBoth)
        port_.setFlowControl(QSerialPort::SoftwareControl);
    else
        port_.setFlowControl(QSerialPort::NoFlowControl);
    // Qt knows only "both ways" and lets any byte restart our output; the
    // tty is told exactly which sides obey XON/XOFF.
    const bool sendSide = swFlow_ == swfTransmit || swFlow_ == swfBoth;
    if (!SetSoftwareFlow(port_.handle(), ReceiveFlow(), sendSide))
        Fail(QStringLiteral("Contrôle de flux refusé sur %1").arg(PortName()));
    // A line without modem signals (a pseudo-terminal) refuses DTR; it needs none.
    if (hwFlow_ != 0) port_.setDataTerminalReady(true);
    if (!ReceiveFlow()) ReleaseSender();
    Log(QStringLiteral("Contrôle de flux logiciel %1, matériel %2")
            .arg(QString::fromUtf8(FlowName(swFlow_)))
            .arg(hwFlow_));
}

void TApdComPort::HoldSender()
{
    if (!SendFlowStop(port_.handle())) {
        Log(QStringLiteral("XOFF refusé par ") + PortName());
        return;
    }
    holding_ = true;
    trace_.Add(true, "\x13");
    Log(QStringLiteral("XOFF envoyé, %1 octets en attente").arg(in_.Size()));
}

// A sender left stopped would stay silent through the next connection.
void TApdComPort::ReleaseSender()
{
    if (!holding_) return;
    holding_ = false;
    if (!SendFlowStart(port_.handle())) {
        Log(QStringLiteral("XON refusé par ") + PortName());
        return;
    }
    trace_.Add(true, "\x11");
    Log(QStringLiteral("XON envoyé, %1 octets en attente").arg(in_.Size()));
}

void TApdComPort::Pull()
{
    const qint64 room = kInBufferSize - static_cast<qint64>(in_.Size());
    if (room <= 0 || port_.bytesAvailable() == 0) return;
    char chunk[kInBufferSize];
    const qint64 got = port_.read(chunk, room);
    if (got <= 0) return;
    for (qint64 i = 0; i < got; ++i) in_.Push(chunk[i]);
    Trafique();
    trace_.Add(false, QByteArrayView(chunk, got));
    Log(QStringLiteral("%1 octets reçus, %2 en attente").arg(got).arg(in_.Size()));
    if (ReceiveFlow() && !holding_ && in_.Size() >= kBufferFull) HoldSender();
    ScheduleTrigger();
}

void TApdComPort::Trafique()
{
    ++trafic_;
    dernierTrafic_.restart();
}

void TApdComPort::PollTty()
{
    port_.waitForReadyRead(0); // reads what the tty holds, through Pull
    Pull();
}

void TApdComPort::PutString(const QByteArray& s)
{
    CheckUsable();
    if (s.size() > kOutBufferSize - OutBuffUsed())
        Fail(QStringLiteral("Tampon d'émission plein sur %1").arg(PortName()));
    port_.write(s);
    Trafique();
    trace_.Add(true, s);
    port_.flush();
    CheckUsable();
}

bool TApdComPort::CharReady()
{
    CheckUsable();
    Pull();
    if (in_.Size() == 0) {
        PollTty();
        CheckUsable();
    }
    return in_.Size() > 0;
}

char TApdComPort::GetChar()
{
    CheckUsable();
    if (in_.Size() == 0) Pull();
    if (in_.Size() == 0) Fail(QStringLiteral("Aucun octet reçu sur %1").arg(PortName()));
    const char c = in_.PopFront();
    if (holding_ && in_.Size() <= kBufferResume) ReleaseSender();
    return c;
}

void TApdComPort::FlushInBuffer()
{
    CheckUsable();
    port_.clear(QSerialPort::Input);
    in_.Clear();
    Log(QStringLiteral("Tampon de réception vidé"));
    ReleaseSender();
}

int TApdComPort::OutBuffUsed() const
{
    return port_.isOpen() ? static_cast<int>(port_.bytesToWrite()) : 0;
}

void TApdComPort::ProcessCommunications()
{
    CheckUsable();
    if (port_.bytesToWrite() > 0) port_.flush();
    PollTty();
    CheckUsable();
}

void TApdComPort::ScheduleTrigger()
{
    if (!OnTriggerAvail) return;
    if (inTrigger_) {
        retrigger_ = true;
        return;
    }
    if (std::exchange(triggerPosted_, true)) return;
    QMetaObject::invokeMethod(this, &TApdComPort::FireTrigger, Qt::QueuedConnection);
}

void TApdComPort::FireTrigger()
{
    triggerPosted_ = false;
    if (!OnTriggerAvail || !Open() || in_.Size() == 0) return;
    // A copy, so a handler that replaces itself finishes running.
    const auto handler = OnTriggerAvail;
    inTrigger_ = true;
    try {
        handler(*this, static_cast<quint16>(in_.Size()));
    } catch (const EAPDException&) {
        // Already in the log; the port's own state tells the program the rest.
    }
    inTrigger_ = false;
    if (std::exchange(retrigger_, false)) ScheduleTrigger();
}

void TApdComPort::SetTracing(TTraceLogState s)
{
    if (s == tlOn) {
        trace_.Start();
        return;
    }
    if (s == tlDump && trace_.Recording() && !trace_.Dump(kTraceFile))
        Log(QStringLiteral("Écriture impossible de ") + kTraceFile);
    trace_.Stop();
}

void TApdComPort::SetLogging(TTraceLogState s)
{
    if (s == tlOn) {
        log_.Start();
        return;
    }
    // The log cannot record its own failure to be written; it is a
    // diagnostic, and the link goes on without it.
    if (s == tlDump && log_.Recording()) log_.Dump(kLogFile);
    log_.Stop();
}
