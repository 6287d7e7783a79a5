#pragma once

// The vehicle a plate names, typed or chosen on a service document (the
// repair order, the parts sale, the service quotation), read with its owner
// before the document takes the plate. The reads go into records of their
// own: a plate the document cannot take leaves it as it was, its plate, its
// customer and every field, so that the next save stores the document the
// clerk had, never the typed plate beside another customer's fields.

#include "khachhang.h"
#include "xesc.h"

#include <QString>

#include <memory>

class QWidget;

struct XeVaChu
{
    XeSC xe;
    // The owner; an empty record when the vehicle names none that is stored.
    KhachHang chu;
    bool coChu = false;

    // The owner's address as the forms show it; empty without an owner.
    QString diaChi() const;
};

// Reads the vehicle whose plate is `bienSo`, and its owner. Null when the
// document cannot take the plate, the clerk having been told why: a plate no
// vehicle has in the "Không tìm thấy biển số" box the forms have always
// shown; a read that failed (the connection lost, the server refusing) in
// the words every failed read is told in.
std::unique_ptr<XeVaChu> docXeTheoBienSo(QWidget *parent, const QString &bienSo);
