#pragma once

// Everything a record class or its user needs from the record layer.
#include "dqabstractmodel.h"
#include "dqcolumnclause.h"
#include "dqconnection.h"
#include "dqfield.h"
#include "dqfieldinfo.h"
#include "dqforeignkey.h"
#include "dqindex.h"
#include "dqlistwriter.h"
#include "dqmodel.h"
#include "dqmodelmetainfo.h"
#include "dqquery.h"
#include "dqsharedlist.h"
#include "dqsqlexecutor.h"
#include "dqsqlstatement.h"
#include "dqstream.h"
#include "dqwhere.h"
