#pragma once

#include <QByteArrayView>
#include <QUuid>

namespace aos {

// The name-based (version 5) id of `name` in `space`, as QUuid::createUuidV5() makes it.
// libcrypto hashes it several times quicker than the toolkit, which counts where one is made
// for every answer of a long log; the toolkit's serves when libcrypto cannot be loaded.
QUuid nameBasedUuid(const QUuid &space, QByteArrayView name);

} // namespace aos
