#pragma once

// The few tty settings QSerialPort does not offer, on an open descriptor.

// The software flow control of both directions, with XON 0x11 and XOFF 0x13:
// receiveSide lets the kernel stop the sender (IXOFF), sendSide lets the
// sender stop us (IXON, the kernel swallows 0x11 and 0x13 from the line).
// Any other character restarts nothing. False when the tty refuses it.
bool SetSoftwareFlow(int fd, bool receiveSide, bool sendSide);

// Sends XOFF or XON at once, ahead of queued output, even while the sender
// holds our output stopped. False when the tty refuses it.
bool SendFlowStop(int fd);
bool SendFlowStart(int fd);

// The line is gone: the other end hung up or the device vanished.
bool TtyHungUp(int fd);
