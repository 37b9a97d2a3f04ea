#pragma once
// The picture in the title bars of the rule test: a yellow capital А in front of a
// red capital Я, 32 by 32 pixels on a transparent ground.
#include <QIcon>
#include <QImage>

namespace ruletest {

QImage letterIconImage();
QIcon letterIcon();

} // namespace ruletest
