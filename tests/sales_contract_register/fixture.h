#pragma once
// Shared set-up of the contract register tests: the database opened for the
// record layer and a logged-in user with or without "adkd".

#include "recordfixture.h"

namespace HopDongTest {

using TestFixture::dangNhap;
using TestFixture::moCsdl;

} // namespace HopDongTest
