#pragma once

// Small record classes used by the record-layer tests.

#include <QStringList>
#include <QtMessageHandler>

#include "dq.h"

// A warehouse-like record keyed by its own column, with a foreign key to
// itself.
class TKho : public DQModel
{
    DQ_MODEL(TKho, "ORM_T_KHO")
public:
    TKho() { id.setName(QStringLiteral("KHOID")); }
    ~TKho() override { ++destroyed; }

    DQField<QString> KHOID;
    DQField<QString> TEN;
    DQField<int> SO;
    DQField<QDate> NGAY;
    DQField<long long> GIA;
    DQForeignKey<TKho> KHO_CHA;

    static int destroyed;
};

// A line keyed by the key entry "id" itself, referring to TKho.
class TItem : public DQModel
{
    DQ_MODEL(TItem, "ORM_T_ITEM")
public:
    TItem() = default;

    DQForeignKey<TKho> KHOID;
    DQField<QString> TEN;
    DQField<int> SL;
};

// Lists fewer columns than its table has (the table's EXTRA has no field).
class TNarrow : public DQModel
{
    DQ_MODEL(TNarrow, "ORM_T_NARROW")
public:
    TNarrow() { id.setName(QStringLiteral("MA")); }

    DQField<QString> MA;
    DQField<QString> TEN;
};

// Refuses every insert and update.
class TDirty : public DQModel
{
    DQ_MODEL(TDirty, "ORM_T_DIRTY")
public:
    bool clean() override { return false; }
    DQField<QString> TEN;
};

// Three plain columns after the key entry, for streams and list writers.
class TAbc : public DQModel
{
    DQ_MODEL(TAbc, "ORM_T_ABC")
public:
    DQField<QString> A;
    DQField<int> B;
    DQField<double> C;
};

// Names one column twice (and a foreign-key column twice).
class TDup : public DQModel
{
    DQ_MODEL(TDup, "ORM_T_DUP")
public:
    DQField<QString> X;
    DQForeignKey<TKho> K;
};

// Shares TKho's table: gets TKho's meta information.
class TKhoAgain : public DQModel
{
    DQ_MODEL(TKhoAgain, "ORM_T_KHO")
public:
    DQField<QString> OTHER;
};

// The key entry alone.
class TOnlyId : public DQModel
{
    DQ_MODEL(TOnlyId, "ORM_T_ONLYID")
};

// Column types the schema statements cannot write.
class TOdd : public DQModel
{
    DQ_MODEL(TOdd, "ORM_T_ODD")
public:
    DQField<QString> NAME;
    DQField<float> F;
    DQField<short> S;
    DQField<long> L;
    DQField<bool> B;
    DQField<QDateTime> T;
};

// Built from a text or from a number only.
class TByText : public DQModel
{
    DQ_MODEL(TByText, "ORM_T_BYTEXT")
public:
    explicit TByText(const QString &key) { TEN = key; }
    DQField<QString> TEN;
};

class TByNumber : public DQModel
{
    DQ_MODEL(TByNumber, "ORM_T_BYNUMBER")
public:
    explicit TByNumber(int n) { SO = n; }
    DQField<int> SO;
    DQForeignKey<TByText> REF;
};

// Records every Qt message while alive, then restores the previous handler.
class MessageLog
{
public:
    MessageLog();
    ~MessageLog();
    QStringList messages() const { return s_messages; }
    bool contains(const QString &text) const { return s_messages.contains(text); }
    int count(const QString &text) const { return s_messages.count(text); }
    void clear() { s_messages.clear(); }

private:
    static void handler(QtMsgType, const QMessageLogContext &, const QString &message);
    static QStringList s_messages;
    QtMessageHandler m_previous;
};
