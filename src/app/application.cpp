#include "app/application.h"

ApplicationRecord Application;
