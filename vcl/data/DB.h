// The data-access unit: variants, fields, datasets, data sources and links, parameters.
#pragma once

#include "vcl/data/DataLink.h"
#include "vcl/data/DataSet.h"
#include "vcl/data/Fields.h"
#include "vcl/data/Params.h"
#include "vcl/data/Variant.h"
#include "vcl/drivers/Driver.h"
