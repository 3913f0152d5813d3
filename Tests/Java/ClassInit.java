// Class initialisation as a program sees it: the order of static initialisers across a
// hierarchy and an interface, an initialiser that throws (ExceptionInInitializerError,
// then NoClassDefFoundError at every later use), and members that changed after the
// program was compiled (ClassInit.changed/): a removed method, a static method that became
// an instance method and a class that became an interface.
public class ClassInit {
    static void log(String text) {
        System.out.println(text);
    }

    static int side(String text) {
        log(text);
        return 3;
    }

    static int zero() {
        return 0;
    }

    public static void main(String[] args) {
        log("start");
        InitB.touch();
        log("B touched");
        log("A.x through B: " + InitB.x);
        new InitC();
        log("C made, I not initialised");
        log("I.K = " + InitI.K);
        log("D.y = " + InitD.y);

        try {
            log("Bad.v = " + InitBad.v);
        } catch (ExceptionInInitializerError e) {
            log("first use: " + e.getClass().getName() + " caused by " + e.getCause().getClass().getName());
        }
        for (int i = 0; i < 2; i++) {
            try {
                log("Bad.v = " + InitBad.v);
            } catch (NoClassDefFoundError e) {
                log("later use: " + e.getClass().getName());
            }
        }

        try {
            InitApi.gone();
            log("gone() ran");
        } catch (NoSuchMethodError e) {
            log("removed method: " + e.getClass().getName());
        }
        try {
            new InitApi().virt();
            log("virt() ran");
        } catch (NoSuchMethodError e) {
            log("removed instance method: " + e.getClass().getName());
        }
        try {
            InitShape.s();
            log("s() ran");
        } catch (IncompatibleClassChangeError e) {
            log("static became instance: " + e.getClass().getName());
        }
        try {
            InitKind k = new InitKind();
            log("made " + (k != null));
        } catch (IncompatibleClassChangeError e) {
            log("class became interface: " + e.getClass().getName());
        }
        log("end");
    }
}

class InitA {
    static int x = ClassInit.side("A.<clinit>");
}

class InitB extends InitA {
    static {
        ClassInit.log("B.<clinit>");
    }

    static void touch() {
    }
}

interface InitI {
    int K = ClassInit.side("I.<clinit>");
}

class InitC implements InitI {
    static {
        ClassInit.log("C.<clinit>");
    }
}

class InitD extends InitB {
    static int y = ClassInit.side("D.<clinit>") + 1;
}

class InitBad {
    static int v = 1 / ClassInit.zero();
}

class InitApi {
    static void gone() {
    }

    void virt() {
    }
}

class InitShape {
    static void s() {
    }
}

class InitKind {
}
