#pragma once
#include <QString>

namespace NhanSu {

// The department key that stands for every department wherever an attendance
// or leave operation takes a department key. Department keys are text.
inline const QString tatCaPhongBan = QStringLiteral("99999");

} // namespace NhanSu

namespace NhanSu {

// The director's name signed under "Giám đốc" in the HR desk's workbooks.
inline const QString tenGiamDoc = QStringLiteral("Nguyễn Văn An");

} // namespace NhanSu
