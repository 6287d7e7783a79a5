#pragma once

// The province the address forms open on (key of the province table), shared
// by the sales and HR desks.
namespace DiaPhuong {
inline const char *const TinhMacDinh = "92";
}
