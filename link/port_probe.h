#pragma once

class TComPortTable;

// Port n of ports exists and can be opened read-write now. A port this user
// may not open (outside the dialout group) or that another program holds
// counts as present, so the user sees it and the connection says what
// stands in the way.
bool PortComPresent(const TComPortTable& ports, int n);
