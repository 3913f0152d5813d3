// The class library's archive System.kep, packed by the build, as read-only data of the
// library. The build passes the directory holding System.kep to the assembler (-I).
        .section .rodata
        .balign 16
        .globl  varne_SystemArchive_start
        .type   varne_SystemArchive_start, @object
varne_SystemArchive_start:
        .incbin "System.kep"
        .globl  varne_SystemArchive_end
        .type   varne_SystemArchive_end, @object
varne_SystemArchive_end:
        .size   varne_SystemArchive_start, varne_SystemArchive_end - varne_SystemArchive_start

        .section .note.GNU-stack,"",@progbits
