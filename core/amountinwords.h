#pragma once
#include <QString>
#include <QtGlobal>

// Vietnamese reading of whole amounts of đồng, as printed on contracts and
// pay documents. Every reading except "không" (zero) starts with a blank,
// because every word carries its own leading blank. A negative amount reads
// "âm" followed by the reading of its absolute value ("âm mười lăm").
QString amountInWords(qint64 amount);

// Two digits (0..99); full is set when they follow a hundreds digit
// ("lẻ" before a lone units digit).
QString docHangChuc(int n, bool full);
// Three digits (0..999); full reads the hundreds even when 0.
QString docBaSo(int n, bool full);
// A group below one thousand million with its "triệu" and "nghìn".
QString docSoNguyen(int n, bool full);
