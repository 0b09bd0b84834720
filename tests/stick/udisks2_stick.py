'''UDisks2 as Kavimaker's stick window reads it: one removable USB drive whose file system is mounted
at the folder given as the parameter "mount", of the type given as "type" (vfat by default).'''

import dbus
import dbusmock.mockobject

BUS_NAME = 'org.freedesktop.UDisks2'
MAIN_OBJ = '/org/freedesktop/UDisks2'
MAIN_IFACE = 'org.freedesktop.UDisks2.Manager'
SYSTEM_BUS = True
IS_OBJECT_MANAGER = True

DRIVE = '/org/freedesktop/UDisks2/drives/Kavi_Stick_0001'
BLOCK = '/org/freedesktop/UDisks2/block_devices/sdz1'
SYSTEM_DISK = '/org/freedesktop/UDisks2/block_devices/vdz1'


def load(mock, parameters):
    mount = parameters['mount'].encode() + b'\0'
    mock.AddObject(DRIVE, 'org.freedesktop.UDisks2.Drive',
                   {'Vendor': 'Kavi', 'Model': 'Teststick', 'Removable': True, 'MediaRemovable': True,
                    'ConnectionBus': 'usb'},
                   [('PowerOff', 'a{sv}', '', '')])
    mock.AddObject(BLOCK, 'org.freedesktop.UDisks2.Block',
                   {'Device': dbus.ByteArray(b'/dev/sdz1\0'), 'PreferredDevice': dbus.ByteArray(b'/dev/sdz1\0'),
                    'IdLabel': 'KAVISTICK', 'IdType': parameters.get('type', 'vfat'),
                    'Size': dbus.UInt64(8 << 30), 'Drive': dbus.ObjectPath(DRIVE),
                    'HintSystem': False, 'HintIgnore': False},
                   [])
    block = dbusmock.mockobject.objects[BLOCK]
    block.AddProperties('org.freedesktop.UDisks2.Filesystem',
                        {'MountPoints': dbus.Array([dbus.ByteArray(mount)], signature='ay')})
    block.AddMethods('org.freedesktop.UDisks2.Filesystem',
                     [('Mount', 'a{sv}', 's', 'ret = %r' % parameters['mount']),
                      ('Unmount', 'a{sv}', '', '')])
    # A disk of the machine itself: never offered as a stick.
    mock.AddObject(SYSTEM_DISK, 'org.freedesktop.UDisks2.Block',
                   {'Device': dbus.ByteArray(b'/dev/vdz1\0'), 'IdLabel': 'SYSTEM', 'IdType': 'ext4',
                    'Size': dbus.UInt64(100 << 30), 'Drive': dbus.ObjectPath('/'), 'HintSystem': True,
                    'HintIgnore': False},
                   [])
    dbusmock.mockobject.objects[SYSTEM_DISK].AddProperties(
        'org.freedesktop.UDisks2.Filesystem', {'MountPoints': dbus.Array([dbus.ByteArray(b'/\0')], signature='ay')})
