#include "engine/Files/Variable/Variable_Global.h"

ZQObjectBase* GlobalObject = nullptr;
