#include "Schadensfaelle.h"
